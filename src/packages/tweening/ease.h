#pragma once
// Ease curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve starts
// at 0 and ends at 1; the bounce curves are Robert Penner's.

#include <cstdint>

namespace airtime {

enum class Ease : int32_t {
  Linear,
  InQuad,       // slow start
  OutQuad,      // slow end
  InOutQuad,    // slow start and end
  InCubic,
  OutCubic,
  InOutCubic,
  InBounce,     // bounces at the start, growing
  OutBounce,    // reaches the end value early and bounces back to it, each bounce smaller
  InOutBounce,
};

// Eased progress for `t`; t is held to [0, 1] first.
float EvaluateEase(Ease ease, float t);

}  // namespace airtime
