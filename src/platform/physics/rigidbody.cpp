/*
 * Keeps a body's settings and velocities in plain fields and mirrors them onto a Bullet body while
 * one is in the world. Enabling attaches the component to its engine's PhysicsWorld, and disabling
 * detaches it. Setting changes are stored first, then pushed through Apply, so they also hold
 * while detached. Forces and torques go straight to Bullet and are dropped when there is no live
 * body or the body is kinematic.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/detail/body.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/reflection.h"

namespace airtime {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// Null both without a body and with one that is out of the world, so callers need a single test
// before falling back on stored values.
btRigidBody* Live(physics_detail::Body* body) { return body && body->inWorld ? body->Rigid() : nullptr; }
}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_);
  t.Field("drag", &Rigidbody::drag_);
  t.Field("angularDrag", &Rigidbody::angularDrag_);
  t.Field("useGravity", &Rigidbody::useGravity_);
  t.Field("isKinematic", &Rigidbody::kinematic_);
  t.Field("freezeRotation", &Rigidbody::freezeRotation_);
  t.Field("centerOfMass", &Rigidbody::centerOfMass_);
  t.Field("startAsleep", &Rigidbody::startAsleep_);
}

// Covers destruction without the disable callback, hence Forget rather than Detach.
Rigidbody::~Rigidbody() {
  if (world_) world_->Forget(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(GetGameObject().GetScene()->GetEngine())) world->Attach(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Detach(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::Apply() {
  if (world_) world_->Refresh(*this);
}

void Rigidbody::SetMass(float mass) {
  // The floor keeps the inverse mass finite: SetMass(0) stores 0.0001.
  mass_ = std::max(mass, 1e-4f);
  Apply();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  Apply();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  Apply();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  Apply();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // An unchanged value returns early, so the body isn't refreshed for nothing.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  Apply();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Apply();
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  centerOfMass_ = local;
  Apply();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  if (btRigidBody* rb = Live(body_)) return FromBt(rb->getCenterOfMassPosition());
  return GetTransform().TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::Velocity() const {
  if (btRigidBody* rb = Live(body_)) return FromBt(rb->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // Stored even when no live body takes it, so Velocity can still report it.
  velocity_ = velocity;
  if (btRigidBody* rb = Live(body_); rb && !kinematic_) {
    rb->setLinearVelocity(ToBt(velocity));
    // Bullet doesn't move a sleeping body, so a new velocity needs a wake-up to show.
    rb->activate(true);
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  if (btRigidBody* rb = Live(body_)) return FromBt(rb->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  angularVelocity_ = velocity;
  if (btRigidBody* rb = Live(body_); rb && !kinematic_) {
    rb->setAngularVelocity(ToBt(velocity));
    rb->activate(true);
  }
}

Vector3 Rigidbody::PointVelocity(const Vector3& worldPoint) const {
  // Bullet's "local point" is an offset from the centre of mass in world axes. Spinning at (0, 2,
  // 0), a point 3 m along +x gains (0, 0, -6).
  if (btRigidBody* rb = Live(body_))
    return FromBt(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getCenterOfMassPosition()));
  return velocity_ + glm::cross(angularVelocity_, worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* rb = Live(body_);
  if (!rb || kinematic_) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass, so multiplying first cancels it: 3 m/s² on 4 kg is applied as 12
      // N.
      rb->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb->setLinearVelocity(rb->getLinearVelocity() + f);
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  btRigidBody* rb = Live(body_);
  if (!rb || kinematic_) return;
  // Measured from the centre of mass, not the object's origin; a zero arm gives no torque.
  const btVector3 arm = ToBt(worldPoint) - rb->getCenterOfMassPosition();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      rb->applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // Goes through an impulse so that an off-centre push also changes the spin; the mass cancels
      // only for the linear part.
      rb->applyImpulse(f * mass_, arm);
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* rb = Live(body_);
  if (!rb || kinematic_) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Written straight to the velocity, so the inertia plays no part: 10 rad/s² over a 0.02 s
      // step adds 0.2 rad/s.
      rb->setAngularVelocity(rb->getAngularVelocity() + t * Time::FixedDeltaTime());
      break;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb->setAngularVelocity(rb->getAngularVelocity() + t);
      break;
  }
  rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* rb = Live(body_);
  // A body outside the world counts as not sleeping.
  return rb && !rb->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* rb = Live(body_)) rb->activate(true);
}

}  // namespace airtime
