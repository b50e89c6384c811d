#pragma once
// The vehicle-controller package's vehicle: wheels on Bullet's raycast vehicle under the chassis
// Rigidbody of the same scene object, driven by a VehicleInput while canControl is set.
//
// Each physics step it reads the input (nothing while canControl is false), turns throttle,
// steering and brake into wheel forces and steering angles, and after each frame moves the wheel
// models to their wheels. Game code may brake the vehicle with SetBrakeInput whatever canControl
// says; the value holds through the next frame's steps, so a behaviour that wants the brakes on
// sets it every frame, and when it stops the player's own brake input applies again.

#include <memory>
#include <vector>

#include "packages/vehicle/mobile_steering.h"
#include "packages/vehicle/vehicle_input.h"
#include "packages/vehicle/vehicle_telemetry.h"
#include "packages/vehicle/vehicle_tuning.h"
#include "packages/vehicle/vehicle_wheel.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace airtime {

class Rigidbody;
class RaycastVehicle;

class VehicleController final : public Component {
 public:
  static void Describe(TypeBuilder<VehicleController>& t);
  const char* TypeName() const override { return "VehicleController"; }
  VehicleController();
  ~VehicleController() override;

  // The scene's active player vehicle: the last player vehicle enabled; nullptr when none is.
  // Inline, as GetRigidbody: several components ask every step.
  static VehicleController* ActivePlayer();
  // The process-wide touch steering mode (see MobileSteering).
  static MobileSteeringMode SteeringMode() { return MobileSteering::Mode(); }
  static void SetSteeringMode(MobileSteeringMode mode) { MobileSteering::SetMode(mode); }

  VehicleTuning tuning;
  bool canControl = true;  // while false the input is not read (game-code braking still applies)
  bool isPlayer = true;    // becomes the active player vehicle when enabled

  void SetInput(std::shared_ptr<VehicleInput> input) { input_ = std::move(input); }
  VehicleInput* Input() const { return input_.get(); }

  // 0 .. 1; 1 is full braking. Reads the brake applied in the last step.
  float BrakeInput() const { return appliedBrake_; }
  void SetBrakeInput(float brake);
  float ThrottleInput() const { return appliedThrottle_; }
  float SteerInput() const { return appliedSteering_; }

  Rigidbody* GetRigidbody() const { return vehicle_ ? body_.Get() : FindRigidbody(); }
  const std::vector<VehicleWheel>& Wheels() const { return wheels_; }
  const VehicleWheel* FrontLeftWheel() const;
  const VehicleWheel* RearLeftWheel() const;
  bool IsGrounded() const;  // any wheel on the ground
  // Degrees of steering at this speed: full analogue input, and a held key (never more lock than
  // the cornering it asks for).
  float SteerLimit(float speed) const;
  float KeySteerLimit(float speed) const;
  float ForwardSpeed() const;  // m/s along the vehicle's forward direction

  // Flights, landings, slip and knocks, as of the last physics step.
  const VehicleTelemetry& Telemetry() const { return telemetry_.Telemetry(); }

  // Rebuilds the wheels after a tuning change made while the vehicle is enabled.
  void ApplyTuning();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  bool presents_ = true;  // the engine draws: wheel models follow the wheels
  void Build();
  void Teardown();
  void PlaceWheelModels();
  float HeldBrake() const;
  const VehicleWheel* FirstLeftWheel(bool steering) const;
  VehicleSample Sample() const;
  void LogLanding() const;  // one info line per landing of the player's car, so a run's jumps can be read back
  // The steering angle (degrees) the input asks for at this speed.
  float SteerTarget(const VehicleControls& in, float speed, float dt);
  void GroundDrag(const VehicleSample& sample);

  // What each wheel was last given, so a step that asks the same leaves the wheel alone.
  struct WheelForces {
    float engine = 0;
    float brake = 0;
    float steering = 0;
    bool set = false;
  };

  Rigidbody* FindRigidbody() const;  // the object's own, before the vehicle is built

  static inline Ref<VehicleController> activePlayer_;
  std::shared_ptr<VehicleInput> input_;
  std::unique_ptr<RaycastVehicle> vehicle_;
  Ref<Rigidbody> body_;  // the chassis while the vehicle is built
  std::vector<WheelForces> applied_;

  std::vector<VehicleWheel> wheels_;
  float heldBrake_ = 0;
  int64_t heldBrakeFrame_ = -2;
  float appliedBrake_ = 0;
  float appliedThrottle_ = 0;
  float appliedSteering_ = 0;
  VehicleTelemetryRecorder telemetry_;
  float digitalSteer_ = 0;  // -1 .. 1, the eased key steering
  float steerAngle_ = 0;    // degrees, moves towards the input at tuning.steerSpeed
};

inline VehicleController* VehicleController::ActivePlayer() {
  VehicleController* v = activePlayer_.Get();
  return v && GameObject::ActiveAndEnabled(*v) ? v : nullptr;
}

}  // namespace airtime
