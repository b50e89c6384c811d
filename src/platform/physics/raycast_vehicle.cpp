#include "platform/physics/raycast_vehicle.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/detail/body.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/ray_filter.h"
#include "platform/physics/detail/vehicle_impl.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"

namespace airtime {

using physics_detail::Body;
using physics_detail::FromBt;
using physics_detail::ToBt;

namespace physics_detail {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  FilteredClosestRay ray(from, to, ground_, true, chassis_);
  world_.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace physics_detail

void RaycastVehicle::Impl::Bind(btDiscreteDynamicsWorld& dynamics, Body* chassisBody) {
  if (!chassisBody || !chassisBody->inWorld) return;
  if (vehicle && boundBody == chassisBody) return;
  Unbind(dynamics);
  btRigidBody* rb = chassisBody->Rigid();
  raycaster = std::make_unique<physics_detail::WheelRaycaster>(dynamics, chassis.Get(), suspension.groundLayers);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspension.stiffness;
  tuning.m_suspensionCompression = suspension.compressionDamping;
  tuning.m_suspensionDamping = suspension.relaxationDamping;
  tuning.m_frictionSlip = suspension.frictionSlip;
  tuning.m_maxSuspensionForce = suspension.maxForce;
  vehicle = std::make_unique<btRaycastVehicle>(tuning, rb, raycaster.get());
  vehicle->setCoordinateSystem(0, 1, 2);
  // Bullet places wheels relative to the centre of mass, in body units.
  const Vector3 scale = chassisBody->transform->LossyScale();
  for (const WheelSettings& w : wheels) {
    tuning.m_maxSuspensionTravelCm = w.suspensionDistance * 100.0f;  // the spring may close fully
    btWheelInfo& info = vehicle->addWheel(ToBt(scale * (w.mountPoint - chassisBody->localOffset)), btVector3(0, -1, 0),
                                          btVector3(-1, 0, 0), w.suspensionDistance, w.radius, tuning, w.steers);
    info.m_rollInfluence = suspension.rollInfluence;
  }
  boundBody = chassisBody;
  chassisBody->neverSleep = true;
  rb->forceActivationState(DISABLE_DEACTIVATION);
}

void RaycastVehicle::Impl::Unbind(btDiscreteDynamicsWorld&) {
  if (!vehicle) return;
  vehicle.reset();
  raycaster.reset();
  if (boundBody) boundBody->neverSleep = false;
  boundBody = nullptr;
}

void RaycastVehicle::Impl::Step(float dt) {
  if (!vehicle) return;
  for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
    vehicle->applyEngineForce(engineForce[i], i);
    // Bullet's brake is the largest rolling impulse per step.
    vehicle->setBrake(brakeForce[i] * dt, i);
    // A positive turn about the up axis takes +z towards +x: to the right in this world.
    vehicle->setSteeringValue(steeringDegrees[i] * kDegToRad, i);
  }
  // Run before the world steps rather than as a Bullet action after it: the wheel impulses then
  // meet gravity inside the same step, so a car at rest reads a velocity of zero.
  vehicle->updateVehicle(dt);
}

RaycastVehicle::RaycastVehicle(Rigidbody& chassis, const SuspensionSettings& suspension,
                               std::vector<WheelSettings> wheels)
    : impl_(std::make_unique<Impl>()) {
  impl_->chassis = &chassis;
  impl_->suspension = suspension;
  impl_->wheels = std::move(wheels);
  impl_->engineForce.assign(impl_->wheels.size(), 0.0f);
  impl_->brakeForce.assign(impl_->wheels.size(), 0.0f);
  impl_->steeringDegrees.assign(impl_->wheels.size(), 0.0f);
  if (PhysicsWorld* world = PhysicsWorld::Of(chassis.GetGameObject().GetScene()->GetEngine())) world->Register(*this);
}

RaycastVehicle::~RaycastVehicle() {
  if (impl_->world) impl_->world->Unregister(*this);
}

int RaycastVehicle::WheelCount() const { return static_cast<int>(impl_->wheels.size()); }

const WheelSettings& RaycastVehicle::Wheel(int wheel) const {
  assert(wheel >= 0 && wheel < WheelCount());
  return impl_->wheels[static_cast<size_t>(wheel)];
}

void RaycastVehicle::SetEngineForce(int wheel, float newtons) {
  if (wheel >= 0 && wheel < WheelCount()) impl_->engineForce[wheel] = newtons;
}

void RaycastVehicle::SetBrakeForce(int wheel, float newtons) {
  if (wheel >= 0 && wheel < WheelCount()) impl_->brakeForce[wheel] = std::max(newtons, 0.0f);
}

void RaycastVehicle::SetSteering(int wheel, float degrees) {
  if (wheel >= 0 && wheel < WheelCount()) impl_->steeringDegrees[wheel] = degrees;
}

// The wheel's state is read from Bullet's own array: its getWheelInfo is a call into the shared
// library, and the car's controller reads every wheel several times a step.
bool RaycastVehicle::IsGrounded(int wheel) const {
  if (!impl_->vehicle || wheel < 0 || wheel >= WheelCount()) return false;
  return impl_->vehicle->m_wheelInfo[wheel].m_raycastInfo.m_isInContact;
}

float RaycastVehicle::SuspensionLength(int wheel) const {
  if (wheel < 0 || wheel >= WheelCount()) return 0;
  if (!impl_->vehicle) return impl_->wheels[wheel].suspensionDistance;
  return impl_->vehicle->m_wheelInfo[wheel].m_raycastInfo.m_suspensionLength;
}

// The wheel hangs straight down its suspension from the mount, so its pose follows from the
// suspension length, the steering angle and the spin, without Bullet recomputing wheel transforms.
Vector3 RaycastVehicle::WheelLocalPosition(int wheel) const {
  if (wheel < 0 || wheel >= WheelCount()) return {0, 0, 0};
  return impl_->wheels[wheel].mountPoint - Vector3{0, SuspensionLength(wheel), 0};
}

Quaternion RaycastVehicle::WheelLocalRotation(int wheel) const {
  if (!impl_->vehicle || wheel < 0 || wheel >= WheelCount()) return IdentityRotation();
  const btWheelInfo& info = impl_->vehicle->m_wheelInfo[wheel];
  // Spinning about +x by a growing angle rolls the tyre's top towards +z, as when driving forwards.
  return AngleAxis(info.m_steering * kRadToDeg, Vectors::Up) * AngleAxis(info.m_rotation * kRadToDeg, Vectors::Right);
}

float RaycastVehicle::ForwardSpeed() const {
  if (!impl_->vehicle) return 0;
  return impl_->vehicle->getForwardVector().dot(impl_->vehicle->getRigidBody()->getLinearVelocity());
}

float RaycastVehicle::WheelSlip(int wheel) const { return WheelContact(wheel).slip; }

Vector3 RaycastVehicle::GroundNormal(int wheel) const { return WheelContact(wheel).normal; }

RaycastVehicle::Contact RaycastVehicle::WheelContact(int wheel) const {
  Contact contact;
  if (!IsGrounded(wheel)) return contact;
  const btWheelInfo& info = impl_->vehicle->m_wheelInfo[wheel];
  contact.grounded = true;
  // Bullet's skid info is the share of the wanted side and rolling impulse the tyre could give.
  contact.slip = Clamp01(1.0f - info.m_skidInfo);
  contact.normal = FromBt(info.m_raycastInfo.m_contactNormalWS);
  return contact;
}

bool RaycastVehicle::ChassisTouching() const {
  if (!impl_->vehicle || !impl_->world) return false;
  const btCollisionObject* chassis = impl_->vehicle->getRigidBody();
  btDispatcher& dispatcher = impl_->world->Internals().dispatcher;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* other = nullptr;
    if (manifold->getBody0() == chassis) other = manifold->getBody1();
    if (manifold->getBody1() == chassis) other = manifold->getBody0();
    if (!other || (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
    for (int p = 0; p < manifold->getNumContacts(); ++p)
      if (manifold->getContactPoint(p).getDistance() <= 0.01f) return true;
  }
  return false;
}

}  // namespace airtime
