#pragma once
// The engine speed a player hears, from the car's speed: a plain automatic gearbox. Each gear
// spans a band of road speed (gear tops spaced geometrically up to the car's top speed at the
// redline); it shifts up near the redline and down when the revs would stay healthy in the lower
// gear, so the note climbs through a gear, drops at each change and climbs again. Off the ground or
// with the wheels spinning free the revs follow the throttle instead. Sound only: the vehicle's
// physics know nothing of gears.

#include <cstdint>

namespace airtime {

struct GearboxConfig {
  int32_t gears = 5;
  float idleRpm = 900;
  float redlineRpm = 6500;
  float topSpeed = 30;          // m/s reached at the redline in the top gear
  float firstGearShare = 0.3f;  // first gear's top speed as a share of topSpeed
  float shiftUpShare = 0.92f;   // of the redline
  float revRate = 9000;         // rpm per second the engine can climb or fall (a shift is quicker)
};

class Gearbox {
 public:
  // `speed` m/s along the road (either way), `throttle` 0..1, `airborne` no wheel on the ground.
  void Update(const GearboxConfig& config, float speed, float throttle, bool airborne, float dt);
  float Rpm() const { return rpm_; }
  int32_t Gear() const { return gear_; }  // 1 .. gears

  // The top speed of gear `gear` (1-based).
  static float GearTop(const GearboxConfig& config, int32_t gear);
  // Engine rpm at `speed` in `gear`: from idle at rest to the redline at the gear's top.
  static float RpmInGear(const GearboxConfig& config, int32_t gear, float speed);

 private:
  float rpm_ = 0;
  int32_t gear_ = 1;
  bool started_ = false;
};

}  // namespace airtime
