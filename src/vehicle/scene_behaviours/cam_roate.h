#pragma once
// Orbits its object (the display camera of the vehicle selection) around a vehicle: one-finger
// horizontal drags steer the orbit, and with no drag it eases back to a slow drift. The main camera's
// field of view eases towards maxFOV meanwhile.

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class CamRoate final : public Component {
 public:
  static void Describe(TypeBuilder<CamRoate>& t);
  const char* TypeName() const override { return "CamRoate"; }

  float cameraRotateSpeed = 5;  // scales the drag and the idle drift
  float minFOV = 50;            // degrees; lower bound of the field of view while dragging
  float maxFOV = 60;            // degrees; upper bound and easing goal of the field of view
  Ref<Transform> vehicleRoot;   // the object orbited
  float x = 0;                  // the current orbit step, degrees per frame

  // A drag's movement counts at most this many pixels per frame, either way.
  static constexpr float kMaxDragPixels = 2;
  // Share of cameraRotateSpeed the orbit drifts at while untouched.
  static constexpr float kIdleDriftShare = 0.05f;

 protected:
  void Update() override;

 private:
  bool reportedNoRoot_ = false;
};

}  // namespace airtime
