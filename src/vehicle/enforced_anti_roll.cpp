/*
 * Counts the time the vehicle spends with no wheel on the ground and, when that is long enough or
 * on request, runs a coroutine that turns it towards the slope below. Update starts the coroutine
 * and also cuts it short on touch-down. Each pass stops the spin, casts a ray down to refresh the
 * landing estimate and the target angles, then applies a limited turn. fixingRot keeps a second
 * coroutine from starting, while elapsedTime_ and timeToLand_ link the loop to its passes.
 */
#include "vehicle/enforced_anti_roll.h"

#include <cmath>
#include <limits>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

constexpr float kGravity = 9.81f;  // for both landing estimates
constexpr float kRayLength = 100;
constexpr float kLookAhead = 100;
constexpr float kLevelWindow = 10;  // degrees of pitch either side of level that need no righting

}  // namespace

void EnforcedAntiRoll::Describe(TypeBuilder<EnforcedAntiRoll>& t) {
  t.Field("playerCar", &EnforcedAntiRoll::playerCar);
  t.Field("groundLayer", &EnforcedAntiRoll::groundLayer);
  t.Field("fixAutomatically", &EnforcedAntiRoll::fixAutomatically);
  t.Field("airTimeRequiredForActivation", &EnforcedAntiRoll::airTimeRequiredForActivation);
  t.Field("airTime", &EnforcedAntiRoll::airTime);
  t.Field("fixingRot", &EnforcedAntiRoll::fixingRot);
  t.Operation("FixRotation", &EnforcedAntiRoll::FixRotation);
}

void EnforcedAntiRoll::Start() {
  // Assigned unconditionally, so a playerCar value set earlier through the reflected field is
  // replaced.
  playerCar = GetGameObject().GetComponent<VehicleController>();
  if (!playerCar)
    Log::Error("EnforcedAntiRoll on '" + GetGameObject().Path() +
               "' needs a VehicleController on the same object; the vehicle will not be righted");
}

bool EnforcedAntiRoll::IsInAir() const {
  const VehicleController* vehicle = playerCar.Get();
  if (!vehicle) return true;
  for (const VehicleWheel& wheel : vehicle->Wheels())
    if (wheel.IsGrounded()) return false;
  return true;
}

// Expects an angle in the range 0 to 360, where level lies at both ends: 5 and 355 count as level,
// 15 and 345 as tilted. A negative angle would never count as tilted.
bool EnforcedAntiRoll::NoseTilted(float eulerX) { return eulerX > kLevelWindow && eulerX < 360 - kLevelWindow; }

void EnforcedAntiRoll::Update() {
  if (!playerCar) return;
  if (IsInAir()) {
    airTime += Time::DeltaTime();
  } else {
    airTime = 0;
    if (fixingRot) {
      // Touch-down ends the righting at once; the spin is left as the landing made it.
      fixingRot = false;
      // The stopped coroutine does not reach its own clean-up, which is why fixingRot is cleared
      // here; left true, it would block later rightings.
      StopAllRoutines();
    }
  }
  // The comparison is strict, so with a required time of 0 a grounded vehicle, whose airTime was
  // just reset to 0, does not qualify.
  if (fixAutomatically && airTime > airTimeRequiredForActivation && NoseTilted(GetTransform().EulerAngles().x) &&
      !fixingRot)
    StartRoutine(FixRotationCoroutine());
}

void EnforcedAntiRoll::FixRotation() {
  // In automatic mode a request only logs; Update alone decides when to start.
  if (fixAutomatically) {
    Log::Info("Fixing automatically");
    return;
  }
  if (!fixingRot) StartRoutine(FixRotationCoroutine());
}

EnforcedAntiRoll::GroundAngles EnforcedAntiRoll::GroundTargets(const Vector3& position, const Vector3& forward,
                                                               const Vector3& right, const Vector3& normal) {
  const Vector3 ahead = position + forward * kLookAhead;
  const Vector3 level{ahead.x, position.y, ahead.z};
  const Vector3 dir = level - position;  // the heading without its climb
  const float length = glm::length(normal);
  const Vector3 up = length > 0 ? normal / length : normal;
  // On flat ground the normal is 90 degrees from both a level heading and a level right side, so
  // both angles are 0. Where the ground falls away ahead by 20 degrees, the normal leans towards
  // the heading, the angle between them is 70 and the pitch becomes 20.
  return {90 - Angle(up, dir), Angle(up, right) - 90};
}

float EnforcedAntiRoll::PassLimit(float elapsedTime, float timeToLand) {
  if (timeToLand > 0) return elapsedTime / timeToLand;
  // Landing is due now: nothing to blend in a first pass, the whole way in any later one.
  return elapsedTime > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
}

Routine EnforcedAntiRoll::FixRotationCoroutine() {
  fixingRot = true;
  elapsedTime_ = 0;
  VehicleController* vehicle = playerCar.Get();
  Rigidbody* body = vehicle ? vehicle->GetRigidbody() : nullptr;
  // A first guess until a ray hits: the flight time of a body thrown straight up at the current
  // speed, so 9.81 m/s gives 2 seconds. Without a body, or at rest, it is 0 and the loop is
  // skipped.
  timeToLand_ = body ? 2 * glm::length(body->Velocity()) / kGravity : 0.0f;

  while (elapsedTime_ < timeToLand_) {
    // Looked up again on each turn, since the vehicle may have gone while the coroutine was
    // waiting.
    vehicle = playerCar.Get();
    if (!vehicle) break;
    RightingPass(*vehicle);
    // Advanced after the pass, so the first pass runs with elapsed time 0 and a turn limit of 0.
    elapsedTime_ += Time::DeltaTime();
    co_await WaitForEndOfFrame{};
  }
  fixingRot = false;
  vehicle = playerCar.Get();
  if (Rigidbody* rb = vehicle ? vehicle->GetRigidbody() : nullptr) rb->SetAngularVelocity(Vectors::Zero);
}

float EnforcedAntiRoll::ProbeDepth(const VehicleController& vehicle) {
  const VehicleWheel* front = vehicle.FrontLeftWheel();
  const VehicleWheel* rear = vehicle.RearLeftWheel();
  const Transform* frontModel = front ? front->GetTransform() : nullptr;
  const Transform* rearModel = rear ? rear->GetTransform() : nullptr;
  if ((!frontModel || !rearModel) && !reportedMissingWheels_) {
    reportedMissingWheels_ = true;
    Log::Error("EnforcedAntiRoll on '" + GetGameObject().Path() +
               "': the vehicle has no front-left or rear-left wheel; the landing ray starts at the vehicle");
  }
  const float a = frontModel ? frontModel->LocalPosition().y : 0.0f;
  const float b = rearModel ? rearModel->LocalPosition().y : 0.0f;
  const float reach = front ? front->Radius() + front->SuspensionDistance() : 0.0f;
  // Gives the drop from the vehicle's origin to about the bottom of the tyres: wheel heights of
  // -0.4 front and rear, radius 0.35 and suspension 0.2 make 0.4 + 0.55 = 0.95. A missing wheel
  // model adds 0.
  return (std::fabs(a) + std::fabs(b)) * 0.5f + reach;
}

void EnforcedAntiRoll::RightingPass(VehicleController& vehicle) {
  Transform& transform = GetTransform();
  if (Rigidbody* body = vehicle.GetRigidbody()) body->SetAngularVelocity(Vectors::Zero);

  const Vector3 position = transform.Position();
  const Vector3 current = transform.EulerAngles();
  const Vector3 origin = position - Vector3{0, ProbeDepth(vehicle), 0};
  // Starts as the present pitch and roll, so when the ray hits nothing there is no new target and
  // timeToLand_ keeps its last estimate.
  GroundAngles target{current.x, current.z};
  if (auto hit = Physics::Raycast(origin, Vectors::Down, kRayLength, static_cast<LayerMask>(groundLayer))) {
    // Time to fall the measured distance from rest: 4.905 m takes 1 second.
    timeToLand_ = std::sqrt(2 * hit->distance / kGravity);
    target = GroundTargets(position, transform.Forward(), transform.Right(), hit->normal);
  }

  const float t = PassLimit(elapsedTime_, timeToLand_);
  const float pitch = LerpAngle(current.x, target.pitch, t);
  const float roll = LerpAngle(current.z, target.roll, t);
  // Yaw is passed through unchanged, so the righting does not steer the vehicle.
  const Quaternion goal = EulerRotation(pitch, current.y, roll);
  const Quaternion turned = RotateTowards(transform.Rotation(), goal, t);
  // PassLimit can return infinity, so a result that is not finite is dropped and the rotation
  // stays as it was.
  if (IsFinite(turned)) transform.SetRotation(turned);
}

}  // namespace airtime
