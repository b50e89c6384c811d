#include "gameplay/driving/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/present/render/camera.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

constexpr float kClearance = 0.4f;  // metres kept between the camera and a surface
constexpr float kGravity = 9.81f;
constexpr float kRevealFade = 0.8f;  // per second: the wide view after a respawn eases in over ~1.2 s
constexpr float kBoostKick = 4.0f;   // m/s gained in one frame on the ground: a boost pad

float Ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

}  // namespace

void ChaseCamera::Describe(TypeBuilder<ChaseCamera>& t) {
  t.Field("distance", &ChaseCamera::distance);
  t.Field("height", &ChaseCamera::height);
  t.Field("airHeight", &ChaseCamera::airHeight);
  t.Field("followRate", &ChaseCamera::followRate);
  t.Field("groundLayers", &ChaseCamera::groundLayers);
}

bool ChaseCamera::PredictLanding(const Vector3& from, const Vector3& velocity, int32_t layers, Vector3& landing) {
  PhysicsWorld* world = PhysicsWorld::Current();
  Vector3 p = from, v = velocity;
  const float dt = 0.1f;
  for (int i = 0; i < 30; ++i) {
    Vector3 next = p + v * dt;
    v.y -= kGravity * dt;
    const Vector3 step = next - p;
    const float len = glm::length(step);
    if (world && len > 1e-4f)
      if (auto hit = world->Raycast(p, step / len, len, static_cast<LayerMask>(layers))) {
        landing = hit->point;
        return true;
      }
    p = next;
  }
  return false;
}

void ChaseCamera::Kick(const VehicleController& car, float dt) {
  const VehicleTelemetry& t = car.Telemetry();
  if (landings_ >= 0 && t.landingCount != landings_) kicks_.Landed(t.lastLandingSpeed);
  landings_ = t.landingCount;
  if (placed_ && !t.airborne && t.speed - lastSpeed_ > kBoostKick) kicks_.Boosted();
  lastSpeed_ = t.speed;
  kicks_.Advance(dt);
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
  // A hop of a few frames (a bump, settling after a respawn) is no flight.
  const bool flying = car->Telemetry().airborne && car->Telemetry().airTime >= 0.15f;

  // Put somewhere else (a respawn, a revive): start wide and high, then ease in.
  const bool moved = placed_ && glm::length(carPos - lastCar_) > 5.0f + 3.0f * glm::length(velocity) * dt;
  lastCar_ = carPos;
  if (moved) reveal_ = 1;
  reveal_ = std::max(0.0f, reveal_ - kRevealFade * dt);
  const float wide = reveal_ * reveal_;

  // Behind the direction of travel when moving, behind the nose when (nearly) still or just put down.
  Vector3 along{velocity.x, 0, velocity.z};
  if (glm::length(along) < 3.0f || moved) along = Vector3{target.Forward().x, 0, target.Forward().z};
  if (glm::length(along) > 1e-3f) {
    const Vector3 wanted = glm::normalize(along);
    heading_ = moved || !placed_ ? wanted : glm::normalize(glm::mix(heading_, wanted, Ease(3.0f, dt)));
  }

  Vector3 lookGoal = carPos + Vector3{0, 1.0f, 0};
  Vector3 landing;
  const bool landingAhead = flying && PredictLanding(carPos, velocity, groundLayers, landing);
  // Between the car and its landing, pulled back and up: both stay on screen.
  if (landingAhead) lookGoal = glm::mix(lookGoal, landing, 0.4f);
  air_ = MoveTowards(air_, landingAhead ? 1.0f : 0.0f, 2.5f * dt);
  float back = distance * (1 + 0.25f * air_), up = Lerp(height, airHeight, air_);
  back *= 1 + 1.2f * wide;
  up *= 1 + 2.0f * wide;
  Vector3 goal = carPos - heading_ * back + Vector3{0, up, 0};
  if (flying && !landingAhead) {
    // Falling with nothing below: look at the car, not at the ground far below, and lead its drop so
    // the easing does not leave it behind however fast it falls.
    const Vector3 drop{0, std::min(velocity.y, 0.0f), 0};
    lookGoal += drop / (followRate * 1.5f);
    goal += drop / followRate;
  }

  Vector3 position = placed_ && !moved ? glm::mix(base_, goal, Ease(followRate, dt)) : goal;
  // However fast the car drops or climbs, it never leaves the frame vertically.
  position.y = Clamp(position.y, carPos.y + 0.5f * height, carPos.y + airHeight * (1 + 2.0f * wide) + 4.0f);
  look_ = placed_ && !moved ? glm::mix(look_, lookGoal, Ease(followRate * 1.5f, dt)) : lookGoal;
  placed_ = true;
  base_ = KeptOutOfGeometry(carPos, position);

  Kick(*car, dt);
  Transform& self = GetTransform();
  const Vector3 shown = kicks_.Shaking() ? KeptOutOfGeometry(carPos, base_ + kicks_.ShakeOffset()) : base_;
  self.SetPosition(shown);
  const Vector3 view = look_ - shown;
  if (glm::length(view) > 1e-3f) self.SetRotation(LookRotation(glm::normalize(view)));
  if (Camera* lens = GetGameObject().GetComponent<Camera>()) {
    if (baseFov_ < 0) baseFov_ = lens->fieldOfView;
    lens->fieldOfView = baseFov_ + kicks_.FovOffset();
  }
}

// Never inside a course piece: in front of whatever lies between the car and the camera, and above
// the surface right below the camera.
Vector3 ChaseCamera::KeptOutOfGeometry(const Vector3& carPos, Vector3 position) const {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return position;
  const auto layers = static_cast<LayerMask>(groundLayers);
  const Vector3 from = carPos + Vector3{0, 1.0f, 0};
  const Vector3 ray = position - from;
  const float len = glm::length(ray);
  if (len > 1e-3f)
    if (auto hit = world->Raycast(from, ray / len, len + kClearance, layers))
      position = from + ray / len * std::max(hit->distance - kClearance, 0.5f);
  // Not resting on the road below either (the view from a crest down a slope).
  if (auto below = world->Raycast(position, {0, -1, 0}, kClearance, layers)) {
    const Vector3 raised{position.x, below->point.y + kClearance, position.z};
    const Vector3 up = raised - from;
    if (!world->Raycast(from, glm::normalize(up), glm::length(up), layers)) position = raised;
  }
  return position;
}

}  // namespace airtime
