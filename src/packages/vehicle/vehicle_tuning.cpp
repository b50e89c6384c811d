/*
 * Supplies the wheel layout a new VehicleTuning starts with, and ties the members of both structs
 * to text names through TypeBuilder, so that scene configuration can reach them. The wheels field
 * is a list of WheelConfig, whose own Describe names the parts of each entry.
 */
#include "packages/vehicle/vehicle_tuning.h"

#include "platform/scene/reflection.h"

namespace airtime {

std::vector<WheelConfig> VehicleTuning::DefaultWheels() {
  // A 1.8 m wide, 4 m long body: wheels just inside its corners, mounts at the body's underside.
  constexpr float x = 0.8f, y = -0.25f, front = 1.3f, rear = -1.25f;
  // Values follow WheelConfig's member order: position, steers, driven, handbrake, visual. The
  // front pair steers, the rear pair takes the handbrake and all four are driven; the wheelbase is
  // 1.3 + 1.25 = 2.55 m.
  return {
      {{-x, y, front}, true, true, false, {}},
      {{x, y, front}, true, true, false, {}},
      {{-x, y, rear}, false, true, true, {}},
      {{x, y, rear}, false, true, true, {}},
  };
}

void WheelConfig::Describe(TypeBuilder<WheelConfig>& t) {
  t.Field("position", &WheelConfig::position);
  t.Field("steers", &WheelConfig::steers);
  t.Field("driven", &WheelConfig::driven);
  t.Field("handbrake", &WheelConfig::handbrake);
  t.Field("visual", &WheelConfig::visual);
}

void VehicleTuning::Describe(TypeBuilder<VehicleTuning>& t) {
  t.Field("mass", &VehicleTuning::mass);
  t.Field("centerOfMassHeight", &VehicleTuning::centerOfMassHeight);
  t.Field("engineForce", &VehicleTuning::engineForce);
  t.Field("reverseForce", &VehicleTuning::reverseForce);
  t.Field("maxSpeed", &VehicleTuning::maxSpeed);
  // With the defaults the fade spans 40 * 0.25 = 10 m/s, so the push drops off between 30 and 40
  // m/s.
  t.Field("engineTaper", &VehicleTuning::engineTaper);
  t.Field("overspeedDrag", &VehicleTuning::overspeedDrag);
  t.Field("maxReverseSpeed", &VehicleTuning::maxReverseSpeed);
  // By default 14000 / 1200 is about 11.7 m/s^2, which stops the car from 30 m/s in roughly 38 m.
  t.Field("brakeForce", &VehicleTuning::brakeForce);
  t.Field("handbrakeForce", &VehicleTuning::handbrakeForce);
  t.Field("rollingResistance", &VehicleTuning::rollingResistance);
  t.Field("maxSteerAngle", &VehicleTuning::maxSteerAngle);
  t.Field("highSpeedSteerAngle", &VehicleTuning::highSpeedSteerAngle);
  t.Field("steerSpeed", &VehicleTuning::steerSpeed);
  t.Field("digitalSteerIn", &VehicleTuning::digitalSteerIn);
  t.Field("digitalSteerOut", &VehicleTuning::digitalSteerOut);
  t.Field("digitalCornering", &VehicleTuning::digitalCornering);
  t.Field("holdPaceOnGround", &VehicleTuning::holdPaceOnGround);
  t.Field("wheelRadius", &VehicleTuning::wheelRadius);
  t.Field("suspensionRestLength", &VehicleTuning::suspensionRestLength);
  // Scaled by mass: four springs of 35 * 1200 = 42000 N/m carry about 11800 N, which gives the
  // 0.07 m of sag.
  t.Field("suspensionStiffness", &VehicleTuning::suspensionStiffness);
  t.Field("suspensionCompression", &VehicleTuning::suspensionCompression);
  t.Field("suspensionRelaxation", &VehicleTuning::suspensionRelaxation);
  t.Field("maxSuspensionForce", &VehicleTuning::maxSuspensionForce);
  t.Field("frictionSlip", &VehicleTuning::frictionSlip);
  t.Field("rollInfluence", &VehicleTuning::rollInfluence);
  t.Field("groundLayers", &VehicleTuning::groundLayers);
  t.Field("wheels", &VehicleTuning::wheels);
}

}  // namespace airtime
