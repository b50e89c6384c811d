#include "vehicle/gearbox.h"

#include <algorithm>
#include <cmath>

namespace airtime {
namespace {

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

float Gearbox::GearTop(const GearboxConfig& config, int32_t gear) {
  const int32_t gears = std::max(1, config.gears);
  const float top = std::max(1.0f, Finite(config.topSpeed, 30));
  if (gears == 1) return top;
  const float first = std::clamp(Finite(config.firstGearShare, 0.3f), 0.05f, 1.0f);
  const float t = static_cast<float>(std::clamp(gear, 1, gears) - 1) / static_cast<float>(gears - 1);
  return top * std::pow(first, 1 - t);
}

float Gearbox::RpmInGear(const GearboxConfig& config, int32_t gear, float speed) {
  return config.idleRpm + (config.redlineRpm - config.idleRpm) * std::abs(Finite(speed, 0)) / GearTop(config, gear);
}

void Gearbox::Update(const GearboxConfig& config, float speed, float throttle, bool airborne, float dt) {
  throttle = std::clamp(Finite(throttle, 0), 0.0f, 1.0f);
  speed = std::abs(Finite(speed, 0));
  const int32_t gears = std::max(1, config.gears);
  gear_ = std::clamp(gear_, 1, gears);
  const float shiftUp = config.redlineRpm * config.shiftUpShare;
  bool shifted = false;
  if (!airborne) {
    while (gear_ < gears && RpmInGear(config, gear_, speed) > shiftUp) ++gear_, shifted = true;
    // Down only where the lower gear would sit well below the shift point, so the two never chase.
    while (gear_ > 1 && RpmInGear(config, gear_ - 1, speed) < shiftUp * 0.7f) --gear_, shifted = true;
  }
  float target = RpmInGear(config, gear_, speed);
  if (airborne) {
    // Nothing holds the wheels back: the revs go where the throttle sends them.
    target = config.idleRpm + (config.redlineRpm - config.idleRpm) * 0.85f * throttle;
  } else {
    // A car held at low speed in gear still revs up a little under throttle (the clutch slips).
    target = std::max(target, config.idleRpm + (config.redlineRpm - config.idleRpm) * 0.25f * throttle);
  }
  target = std::min(target, config.redlineRpm);
  if (!started_) {
    rpm_ = target;
    started_ = true;
    return;
  }
  const float rate = (shifted ? 4.0f : 1.0f) * std::max(1.0f, config.revRate);
  const float step = rate * std::max(0.0f, Finite(dt, 0));
  rpm_ += std::clamp(target - rpm_, -step, step);
}

}  // namespace airtime
