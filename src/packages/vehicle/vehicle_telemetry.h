#pragma once
// What a vehicle is doing, for the sound, effects, HUD and records to read: flights, landings, tyre
// slip and body knocks. The vehicle controller refreshes it every physics step.

#include <cstdint>

#include "platform/core/math.h"

namespace airtime {

struct VehicleTelemetry {
  bool airborne = false;          // no wheel on the ground
  float airTime = 0;              // seconds of the current flight (0 on the ground)
  float lastFlightTime = 0;       // seconds of the last completed flight
  float lastFlightDistance = 0;   // horizontal metres of the last completed flight
  int32_t landingCount = 0;       // +1 at each touchdown after at least kMinFlight in the air
  float lastLandingSpeed = 0;     // m/s into the ground at the last touchdown (vertical speed, >= 0)
  bool lastLandingClean = false;  // the last touchdown was upright on all wheels (see below)
  float slip = 0;                 // 0..1, how much the grounded tyres slide (largest wheel)
  float speed = 0;                // m/s, magnitude of the chassis velocity
  bool bodyContact = false;       // the chassis (not a wheel) touched the course this step

  static constexpr float kMinFlight = 0.25f;  // seconds; shorter hops are not landings
  // A landing is clean when the car meets the ground with roll and pitch to it under kCleanAngle
  // degrees, is on all its wheels within kSettleTime and its body does not hit the course meanwhile.
  // lastLandingClean is set at touchdown and turned false within kSettleTime if that fails.
  static constexpr float kCleanAngle = 20;
  static constexpr float kSettleTime = 0.3f;
};

// The vehicle's state after one physics step, as the telemetry needs it.
struct VehicleSample {
  int wheels = 0;
  int groundedWheels = 0;
  float slip = 0;                 // largest grounded wheel slip, 0..1
  Vector3 position{0, 0, 0};      // chassis, world
  Vector3 velocity{0, 0, 0};      // chassis, world
  Vector3 up{0, 1, 0};            // chassis up, world
  Vector3 forward{0, 0, 1};       // chassis forward, world
  Vector3 groundNormal{0, 1, 0};  // average under the grounded wheels
  bool bodyContact = false;
};

// Turns the step-by-step samples into telemetry.
class VehicleTelemetryRecorder {
 public:
  void Record(const VehicleSample& sample, float dt);
  // The car was put somewhere (a respawn or a revive): the flight it was on does not land.
  // Record notices a jump of position no speed explains and calls it itself.
  void Reset();
  const VehicleTelemetry& Telemetry() const { return telemetry_; }

 private:
  void Touchdown(const VehicleSample& sample);

  VehicleTelemetry telemetry_;
  Vector3 takeOff_{0, 0, 0};
  Vector3 lastAirVelocity_{0, 0, 0};
  Vector3 lastPosition_{0, 0, 0};
  bool started_ = false;
  bool flying_ = false;  // in the air since the last step on the ground
  float settling_ = -1;  // seconds since the last touchdown while it is being judged, else < 0
  bool allWheelsSeen_ = false;
};

}  // namespace airtime
