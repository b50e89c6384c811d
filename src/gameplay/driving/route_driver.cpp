#include "gameplay/driving/route_driver.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace airtime {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kBrakeDecel = 6.0f;     // m/s^2 planned for slowing down: well inside the brakes
constexpr float kRunUp = 70.0f;         // metres before a lip over which the take-off speed is held
constexpr float kOvershoot = 4.0f;      // land this far past the gap's far edge
constexpr float kLostDistance = 14.0f;  // further than this from the line: find it again (respawn)

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

// Signed angle in radians from a to b about the up axis; positive turns right.
float SignedYaw(const Vector3& a, const Vector3& b) {
  const Vector3 right{a.z, 0, -a.x};
  return std::atan2(glm::dot(b, right), glm::dot(b, a));
}

}  // namespace

void RouteDriver::SetRoute(std::vector<RoutePoint> points) {
  points_ = std::move(points);
  segment_ = 0;
  speeds_.clear();
}

void RouteDriver::PrepareSpeeds(float drag) {
  if (speeds_.size() == points_.size() && drag == speedsDrag_) return;
  speeds_.clear();
  for (const RoutePoint& p : points_)
    speeds_.push_back(p.jumpGap > 0 ? LaunchSpeed(p.jumpGap, p.jumpDrop, p.launchAngle, drag) : p.speed);
  speedsDrag_ = drag;
}

int RouteDriver::IndexOfObjective(int objective) const {
  for (size_t i = 0; i < points_.size(); ++i)
    if (points_[i].objective == objective) return static_cast<int>(i);
  return -1;
}

float RouteDriver::LaunchSpeed(float gap, float drop, float angleDegrees, float drag) {
  const float angle = std::max(angleDegrees, 1.0f) * kDegToRad;
  const float target = gap + kOvershoot;
  auto reach = [&](float v) {
    // The flight simulated in small steps: gravity and linear drag, until the car is below the landing.
    float x = 0, y = 0, vx = v * std::cos(angle), vy = v * std::sin(angle);
    const float dt = 0.01f;
    for (int i = 0; i < 1000; ++i) {
      const float k = 1.0f / (1.0f + drag * dt);
      vx *= k;
      vy = (vy - kGravity * dt) * k;
      x += vx * dt;
      y += vy * dt;
      if (vy < 0 && y < -drop) break;
    }
    return x;
  };
  float lo = 2, hi = 60;
  for (int i = 0; i < 30; ++i) {
    const float mid = (lo + hi) / 2;
    (reach(mid) < target ? lo : hi) = mid;
  }
  return hi;
}

float RouteDriver::DistanceToSegment(int segment, const Vector3& position, float* along) const {
  const Vector3 a = points_[segment].position, b = points_[std::min<size_t>(segment + 1, points_.size() - 1)].position;
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 1e-6f ? Clamp01(glm::dot(position - a, ab) / len2) : 0.0f;
  if (along) *along = t;
  return glm::length(position - (a + ab * t));
}

void RouteDriver::Locate(const Vector3& position) {
  const int last = static_cast<int>(points_.size()) - 2;
  if (last < 0) return;
  // Move on while the car is past the end of its stretch.
  float t = 0;
  for (int guard = 0; guard < 8 && segment_ < last; ++guard) {
    DistanceToSegment(segment_, position, &t);
    if (t < 1.0f || DistanceToSegment(segment_ + 1, position) > DistanceToSegment(segment_, position) + 2) break;
    ++segment_;
  }
  if (DistanceToSegment(segment_, position) <= kLostDistance) return;
  // Put back at a checkpoint (or thrown off the line): the nearest stretch anywhere.
  float best = 1e9f;
  for (int i = 0; i <= last; ++i)
    if (float d = DistanceToSegment(i, position); d < best) best = d, segment_ = i;
}

float RouteDriver::TargetSpeed(const Vector3& position) const {
  auto pointSpeed = [&](int i) { return i == holdIndex_ ? 0.0f : speeds_[i]; };
  float target = 1e9f;
  float distance = glm::length(position - points_[std::min<size_t>(segment_ + 1, points_.size() - 1)].position);
  for (size_t i = segment_ + 1; i < points_.size() && distance < 250.0f; ++i) {
    const RoutePoint& p = points_[i];
    const float v = pointSpeed(static_cast<int>(i));
    if (p.jumpGap > 0 && distance < kRunUp) {
      // Arrive at the lip at take-off speed: nothing before it may hold the car slower.
      return v;
    }
    // Slow enough now to brake down to v by the time the car gets there.
    target = std::min(target, std::sqrt(v * v + 2 * kBrakeDecel * distance));
    if (i + 1 < points_.size()) distance += glm::length(points_[i + 1].position - p.position);
  }
  const float here = pointSpeed(std::min<int>(segment_ + 1, static_cast<int>(points_.size()) - 1));
  return std::min(target, here);
}

Vector3 RouteDriver::LookAhead(const Vector3& position, float distance) const {
  float t = 0;
  DistanceToSegment(segment_, position, &t);
  size_t i = segment_;
  Vector3 from =
      points_[i].position + (points_[std::min(i + 1, points_.size() - 1)].position - points_[i].position) * t;
  while (i + 1 < points_.size()) {
    const Vector3 to = points_[i + 1].position;
    const float len = glm::length(Flat(to - from));
    if (len >= distance) return from + (to - from) * (distance / len);
    distance -= len;
    from = to;
    ++i;
  }
  return from;
}

VehicleControls RouteDriver::Read(const VehicleController& vehicle) {
  VehicleControls out;
  if (points_.size() < 2) return out;
  const Transform& t = vehicle.GetTransform();
  const Vector3 position = t.Position();
  const float dt = Time::FixedDeltaTime();
  Locate(position);
  if (!vehicle.IsGrounded()) return out;  // nothing to steer with in the air

  const float speed = vehicle.ForwardSpeed();
  const Rigidbody* body = vehicle.GetRigidbody();
  const float drag = body ? body->Drag() : 0.0f;
  PrepareSpeeds(drag);
  float target = TargetSpeed(position);
  if (holdIndex_ >= 0 && segment_ + 1 >= holdIndex_ &&
      glm::length(Flat(points_[holdIndex_].position - position)) < 12.0f)
    target = 0;

  // Backing out of a wall or a wedged landing: a second and a half in reverse, steering the other way.
  if (reverseTime_ > 0) {
    reverseTime_ -= dt;
    out.throttle = -1;
    out.steering = -steerSign_;
    return out;
  }
  const bool trying = target > 2.0f && std::fabs(speed) < 0.7f;
  stuckTime_ = trying ? stuckTime_ + dt : 0.0f;
  if (trying && std::fmod(stuckTime_, 4.0f) > 2.5f) {
    reverseTime_ = 1.5f;
    stuckTime_ += 1.5f;
  }

  const Vector3 forward = glm::normalize(Flat(t.Forward()) + Vector3{0, 0, 1e-6f});
  const float ahead = Clamp(4.0f + 0.55f * std::fabs(speed), 6.0f, 22.0f);
  const Vector3 aim = Flat(LookAhead(position, ahead) - position);
  const float alpha = SignedYaw(forward, aim);
  const auto& wheels = vehicle.tuning.wheels;
  const float wheelbase = wheels.size() >= 4 ? std::fabs(wheels[0].position.z - wheels[2].position.z) : 2.5f;
  const float wheelAngle = std::atan2(2.0f * wheelbase * std::sin(alpha), ahead) * kRadToDeg;
  const VehicleTuning& tune = vehicle.tuning;
  const float share = Clamp01(std::fabs(speed) / std::max(tune.maxSpeed, 1.0f));
  const float limit = std::max(Lerp(tune.maxSteerAngle, tune.highSpeedSteerAngle, share), 1.0f);
  out.steering = Clamp(wheelAngle / limit, -1, 1);
  steerSign_ = out.steering >= 0 ? 1.0f : -1.0f;

  const float error = target - speed;
  if (error > 0) {
    out.throttle = Clamp01(error * 0.5f + 0.05f);
  } else if (error < -1.0f) {
    out.brake = Clamp01(-error * 0.25f);
  }
  return out;
}

}  // namespace airtime
