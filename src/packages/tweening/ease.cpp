/*
 * Turns linear progress, clamped to 0 to 1, into eased progress, with the other bounce curves
 * derived from OutBounce.
 */
#include "packages/tweening/ease.h"

#include <algorithm>

namespace airtime {
namespace {

// Four parabola pieces that meet at 1. The second bottoms out at 0.75 and climbs 7.5625 * (0.5 /
// 2.75)^2 = 0.25 back to 1.
float OutBounce(float t) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

float InBounce(float t) { return 1 - OutBounce(1 - t); }

}  // namespace

float EvaluateEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      float u = 1 - t;
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Two half-size bounces joined at 0.5: t = 0.5 gives (1 + 0) / 2.
      return t < 0.5f ? InBounce(2 * t) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace airtime
