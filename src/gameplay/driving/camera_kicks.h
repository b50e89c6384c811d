#pragma once
// Short camera effects that make the car's moments felt: a field-of-view kick when a boost throws
// the car forward and a brief shake when it lands hard. Both fade out by themselves; the shake is a
// fixed sum of waves, so runs repeat exactly.

#include "platform/core/math.h"

namespace airtime {

class CameraKicks {
 public:
  static constexpr float kHardLanding = 6;  // m/s into the ground from which a landing shakes

  void Boosted();
  void Landed(float speedIntoGround);
  void Advance(float dt);
  float FovOffset() const;      // degrees added to the lens
  Vector3 ShakeOffset() const;  // world metres added to the camera's place
  bool Shaking() const { return shake_ > 0; }

 private:
  float boost_ = 0;  // 1 right after a boost, fading to 0
  float shake_ = 0;  // metres of shake left
  float time_ = 0;
};

}  // namespace airtime
