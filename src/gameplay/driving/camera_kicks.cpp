#include "gameplay/driving/camera_kicks.h"

#include <algorithm>
#include <cmath>

namespace airtime {
namespace {

constexpr float kBoostFov = 9;          // degrees at the height of the kick
constexpr float kBoostFade = 1.6f;      // per second
constexpr float kShakePerMps = 0.035f;  // metres of shake per m/s above a hard landing
constexpr float kShakeMax = 0.35f;
constexpr float kShakeFade = 3.0f;  // per second: gone in about a third of a second

}  // namespace

void CameraKicks::Boosted() { boost_ = 1; }

void CameraKicks::Landed(float speedIntoGround) {
  if (speedIntoGround < kHardLanding) return;
  shake_ = std::max(shake_, std::min(kShakeMax, (speedIntoGround - kHardLanding + 2) * kShakePerMps));
}

void CameraKicks::Advance(float dt) {
  time_ += dt;
  boost_ = std::max(0.0f, boost_ - kBoostFade * dt);
  shake_ = std::max(0.0f, shake_ - kShakeMax * kShakeFade * dt);
}

// Up fast, out slowly: the kick eases off as the car settles into its new speed.
float CameraKicks::FovOffset() const { return kBoostFov * boost_ * boost_ * (3 - 2 * boost_); }

Vector3 CameraKicks::ShakeOffset() const {
  if (shake_ <= 0) return {0, 0, 0};
  const float t = time_ * 6.2831853f;
  return Vector3{std::sin(t * 13.0f) * 0.5f, std::sin(t * 17.0f + 1.3f), std::sin(t * 11.0f + 2.1f) * 0.3f} * shake_;
}

}  // namespace airtime
