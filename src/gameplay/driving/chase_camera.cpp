#include "gameplay/driving/chase_camera.h"

#include <cmath>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

constexpr float kClearance = 0.4f;  // metres kept between the camera and a surface
constexpr float kGravity = 9.81f;

float Ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

}  // namespace

void ChaseCamera::Describe(TypeBuilder<ChaseCamera>& t) {
  t.Field("distance", &ChaseCamera::distance);
  t.Field("height", &ChaseCamera::height);
  t.Field("airHeight", &ChaseCamera::airHeight);
  t.Field("followRate", &ChaseCamera::followRate);
  t.Field("groundLayers", &ChaseCamera::groundLayers);
}

Vector3 ChaseCamera::PredictLanding(const Vector3& from, const Vector3& velocity, int32_t layers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  Vector3 p = from, v = velocity;
  const float dt = 0.1f;
  for (int i = 0; i < 30; ++i) {
    Vector3 next = p + v * dt;
    v.y -= kGravity * dt;
    const Vector3 step = next - p;
    const float len = glm::length(step);
    if (world && len > 1e-4f)
      if (auto hit = world->Raycast(p, step / len, len, static_cast<LayerMask>(layers))) return hit->point;
    p = next;
  }
  return p;
}

void ChaseCamera::LateUpdate() {
  VehicleController* car = VehicleController::ActivePlayer();
  if (!car) return;
  const float dt = Time::DeltaTime();
  if (dt <= 0 && placed_) return;  // paused: hold still
  const Transform& target = car->GetTransform();
  const Vector3 carPos = target.Position();
  const Rigidbody* body = car->GetRigidbody();
  const Vector3 velocity = body ? body->Velocity() : Vector3{0, 0, 0};
  const bool flying = !car->IsGrounded();

  // Behind the direction of travel when moving, behind the nose when (nearly) still.
  Vector3 along{velocity.x, 0, velocity.z};
  if (glm::length(along) < 3.0f) along = Vector3{target.Forward().x, 0, target.Forward().z};
  if (glm::length(along) > 1e-3f) heading_ = glm::normalize(glm::mix(heading_, glm::normalize(along), Ease(3.0f, dt)));

  Vector3 lookGoal = carPos + Vector3{0, 1.0f, 0};
  if (flying) {
    // Halfway between the car and its landing: both stay on screen.
    lookGoal = glm::mix(lookGoal, PredictLanding(carPos, velocity, groundLayers), 0.5f);
  }
  const Vector3 goal = carPos - heading_ * distance + Vector3{0, flying ? airHeight : height, 0};

  Transform& self = GetTransform();
  Vector3 position = placed_ ? glm::mix(self.Position(), goal, Ease(followRate, dt)) : goal;
  look_ = placed_ ? glm::mix(look_, lookGoal, Ease(followRate * 1.5f, dt)) : lookGoal;
  placed_ = true;

  // Never inside a course piece: stop short of whatever lies between the car and the camera.
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    const Vector3 from = carPos + Vector3{0, 1.0f, 0};
    const Vector3 ray = position - from;
    const float len = glm::length(ray);
    if (len > 1e-3f)
      if (auto hit = world->Raycast(from, ray / len, len + kClearance, static_cast<LayerMask>(groundLayers)))
        position = from + ray / len * std::max(hit->distance - kClearance, 0.5f);
  }
  self.SetPosition(position);
  const Vector3 view = look_ - position;
  if (glm::length(view) > 1e-3f) self.SetRotation(LookRotation(glm::normalize(view)));
}

}  // namespace airtime
