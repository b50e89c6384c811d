#pragma once
// The gameplay camera: follows the active player vehicle from behind and above, easing after it.
// In a jump it rises and looks ahead to where the car will come down, so the landing stays in
// view; a ray from the car to the camera pulls it in front of any course piece in between.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class ChaseCamera final : public Component {
 public:
  static void Describe(TypeBuilder<ChaseCamera>& t);
  const char* TypeName() const override { return "ChaseCamera"; }

  float distance = 8.5f;      // metres behind the car
  float height = 3.2f;        // metres above it
  float airHeight = 5.0f;     // metres above it in a jump
  float followRate = 5.0f;    // how quickly the camera closes on its goal (1/s)
  int32_t groundLayers = -1;  // course pieces the camera must not end up inside

  // Where a car flying with this velocity from this point comes down, looking at most 3 s ahead
  // (the point 3 s ahead when no ground is found).
  static Vector3 PredictLanding(const Vector3& from, const Vector3& velocity, int32_t layers);

 protected:
  void LateUpdate() override;

 private:
  Vector3 look_{0, 0, 0};
  Vector3 heading_{0, 0, 1};
  bool placed_ = false;
};

}  // namespace airtime
