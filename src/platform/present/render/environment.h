#pragma once
// The look of a place: the sun, the sky, the ambient light and the fog. The renderer uses the first
// active Environment in the loaded scenes; holds state only, headless nothing draws.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Environment : public Component {
 public:
  static void Describe(TypeBuilder<Environment>& t);
  const char* TypeName() const override { return "Environment"; }

  // The first active one; null when no loaded scene has one.
  static Environment* Current();

  Vector3 sunDirection{-0.35f, -0.8f, 0.45f};  // the way the light travels; normalised on use
  Color sunColor = Color::FromBytes(255, 244, 225);
  float sunIntensity = 1.0f;
  Color skyZenithColor = Color::FromBytes(70, 130, 210);
  Color skyHorizonColor = Color::FromBytes(190, 215, 235);
  Color groundColor = Color::FromBytes(110, 100, 85);
  Color fogColor = Color::FromBytes(190, 215, 235);
  float fogStart = 150.0f;
  float fogEnd = 900.0f;
  float cloudCover = 0.35f;  // 0 clear .. 1 overcast
  float exposure = 1.0f;
  // How far from the camera shadows reach, in metres; 0 leaves it to the quality preset. A close
  // scene (the selection stand) spends the shadow map on a few metres instead of a course's 60.
  float shadowDistance = 0.0f;

  // The direction normalised; straight down when it was zero.
  Vector3 SunDirection() const;
};

}  // namespace airtime
