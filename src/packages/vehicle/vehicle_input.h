#pragma once
// Where a vehicle's driving input comes from: the keyboard, a game controller, the touch widgets,
// an input script or an autopilot each implement VehicleInput and are handed to the vehicle.

namespace airtime {

class VehicleController;

struct VehicleControls {
  float throttle = 0;  // -1 full reverse .. 1 full throttle; against the motion it brakes first
  float steering = 0;  // -1 full left .. 1 full right
  float brake = 0;     // 0 .. 1
  bool handbrake = false;
  // Steering from keys or buttons (only -1, 0, 1): the vehicle eases it in and out. A stick, a
  // wheel or tilt is analogue and is followed as it is.
  bool digitalSteering = false;
};

class VehicleInput {
 public:
  virtual ~VehicleInput() = default;
  // Read once per physics step, and only while the vehicle's canControl flag is set.
  virtual VehicleControls Read(const VehicleController& vehicle) = 0;
};

// Controls set directly by code: tests, input scripts and autopilots.
class DirectVehicleInput final : public VehicleInput {
 public:
  VehicleControls controls;
  VehicleControls Read(const VehicleController&) override { return controls; }
};

}  // namespace airtime
