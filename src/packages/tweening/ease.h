#pragma once
// Ease curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve starts
// at 0 and ends at 1; the bounce curves are Robert Penner's.

#include <cstdint>

#include "platform/scene/enum_names.h"

namespace airtime {

enum class Ease : int32_t {
  Linear,
  InQuad,     // slow start
  OutQuad,    // slow end
  InOutQuad,  // slow start and end
  InCubic,
  OutCubic,
  InOutCubic,
  InBounce,   // bounces at the start, growing
  OutBounce,  // reaches the end value early and bounces back to it, each bounce smaller
  InOutBounce,
};

// Eased progress for `t`; t is held to [0, 1] first.
float EvaluateEase(Ease ease, float t);

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::Ease> {
  static constexpr airtime::EnumName<airtime::Ease> kEntries[] = {
      {airtime::Ease::Linear, "Linear"},         {airtime::Ease::InQuad, "InQuad"},
      {airtime::Ease::OutQuad, "OutQuad"},       {airtime::Ease::InOutQuad, "InOutQuad"},
      {airtime::Ease::InCubic, "InCubic"},       {airtime::Ease::OutCubic, "OutCubic"},
      {airtime::Ease::InOutCubic, "InOutCubic"}, {airtime::Ease::InBounce, "InBounce"},
      {airtime::Ease::OutBounce, "OutBounce"},   {airtime::Ease::InOutBounce, "InOutBounce"}};
};
