/*
 * Checks the easing curves as plain functions of progress, with no engine: first against values
 * worked out by hand, then at both ends.
 */
#include "packages/tweening/ease.h"

#include <gtest/gtest.h>

namespace airtime {
namespace {

TEST(EaseTest, CurvesAtKnownPoints) {
  // OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025, and InBounce mirrors it: 1 - 0.765625 = 0.234375
  // at 0.5. The last two cases lie outside 0 to 1 and are clamped to the ends.
  struct Case {
    Ease ease;
    float t;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.8f, 0.94f},   {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::Linear, -1.0f, 0.0f},      {Ease::OutBounce, 2.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
  // Walks the enum by number, so a curve added after InOutBounce is not covered until this bound
  // moves.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0), 0, 1e-6f) << e;
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1), 1, 1e-6f) << e;
  }
}

}  // namespace
}  // namespace airtime
