#pragma once
// The gameplay camera: follows the active player vehicle from behind and above, easing after it.
// In a jump it rises, pulls back and looks between the car and where it will come down, so the
// landing stays in view; when the car falls with no ground below, it drops with it and keeps the car
// in the middle of the view. When the car is put somewhere else (a respawn or a revive) it starts
// from a wide view of the car and eases in. A boost widens the lens for a moment and a hard landing
// shakes it briefly. Rays keep it out of every course piece.

#include <cstdint>

#include "gameplay/driving/camera_kicks.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Camera;

class ChaseCamera final : public Component {
 public:
  static void Describe(TypeBuilder<ChaseCamera>& t);
  const char* TypeName() const override { return "ChaseCamera"; }

  float distance = 8.5f;      // metres behind the car
  float height = 3.2f;        // metres above it
  float airHeight = 5.0f;     // metres above it in a jump
  float followRate = 5.0f;    // how quickly the camera closes on its goal (1/s)
  int32_t groundLayers = -1;  // course pieces the camera must not end up inside

  // Where a car flying with this velocity from this point comes down, looking at most 3 s ahead.
  // Empty when no ground is found in that time (the car is falling off the course).
  static bool PredictLanding(const Vector3& from, const Vector3& velocity, int32_t layers, Vector3& landing);

 protected:
  void LateUpdate() override;
  // The view and its rays are for the picture alone.
  bool PresentationOnly() const override { return true; }

 private:
  Vector3 KeptOutOfGeometry(const Vector3& carPos, Vector3 position) const;
  void Kick(const class VehicleController& car, float dt);

  Vector3 base_{0, 0, 0};  // the camera's place before the shake
  Vector3 look_{0, 0, 0};
  Vector3 heading_{0, 0, 1};
  Vector3 lastCar_{0, 0, 0};
  float lastSpeed_ = 0;
  int32_t landings_ = -1;
  float air_ = 0;     // 0 on the ground .. 1 in a flight with its landing in sight
  float reveal_ = 0;  // 1 just after the car was put somewhere, easing to 0
  float baseFov_ = -1;
  bool placed_ = false;
  CameraKicks kicks_;
};

}  // namespace airtime
