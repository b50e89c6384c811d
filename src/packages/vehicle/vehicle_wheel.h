#pragma once
// One wheel of a VehicleController: the engine wheel collider and the transform of its model.

#include "packages/vehicle/vehicle_tuning.h"
#include "platform/physics/raycast_vehicle.h"

namespace airtime {

class VehicleWheel {
 public:
  VehicleWheel(const WheelConfig& config, WheelCollider collider, Transform* visual)
      : config_(config), collider_(collider), visual_(visual) {}

  const WheelCollider& Collider() const { return collider_; }
  bool IsGrounded() const { return collider_.IsGrounded(); }
  float Radius() const { return collider_.Radius(); }
  float SuspensionDistance() const { return collider_.SuspensionDistance(); }
  // The wheel model's transform; its local position is the wheel centre as of the last frame.
  Transform* GetTransform() const { return visual_.Get(); }
  const WheelConfig& Config() const { return config_; }

 private:
  WheelConfig config_;
  WheelCollider collider_;
  Ref<Transform> visual_;
};

}  // namespace airtime
