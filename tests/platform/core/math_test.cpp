/*
 * Fixes the conventions of the rotation and angle helpers, in degrees, and of Transform. Expected
 * values are worked out by hand and compared within a tolerance, because the results are rounded
 * floats. The transform tests need an engine for their objects, while the others call free
 * functions.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathTest, EulerAnglesRoundTripInTheGameConvention) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 0, 0}, {350, 20, 5}, {30, 200, 340}, {80, 45, 10}, {0, 90, 0}};
  // The comparison is of plain numbers, so the inputs are written as EulerAngles returns them:
  // 350, since -10 is the same rotation but would fail.
  for (const Vector3& e : cases) ExpectNear(EulerAngles(EulerRotation(e)), e);
  // Yaw 90 turns forward to the right; pitch 90 turns it down; roll 90 turns right to up.
  ExpectNear(EulerRotation(0, 90, 0) * Vectors::Forward, Vectors::Right);
  ExpectNear(EulerRotation(90, 0, 0) * Vectors::Forward, Vectors::Down);
  ExpectNear(EulerRotation(0, 0, 90) * Vectors::Right, Vectors::Up);
}

TEST(MathTest, LerpAngleTakesTheShortWay) {
  // The result is not wrapped: from 350 to 10 is +20 degrees, and halfway is 360, not 0.
  EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360, 1e-4);
  EXPECT_NEAR(LerpAngle(10, 350, 0.5f), 0, 1e-4);
  EXPECT_NEAR(Lerp(0, 10, 2), 10, 1e-6) << "t is clamped";
}

TEST(MathTest, AnglesAndRotateTowardsLimitTheTurn) {
  EXPECT_NEAR(Angle(Vectors::Up, Vectors::Forward), 90, 1e-4);
  EXPECT_NEAR(Angle(Vectors::Up, -Vectors::Up), 180, 1e-3);
  EXPECT_EQ(Angle(Vectors::Zero, Vectors::Up), 0) << "a zero vector has no direction";
  const Quaternion from = IdentityRotation(), to = EulerRotation(0, 0, 40);
  EXPECT_NEAR(Angle(from, to), 40, 1e-3);
  EXPECT_NEAR(Angle(from, RotateTowards(from, to, 0.5f)), 0.5f, 1e-3);
  EXPECT_NEAR(Angle(RotateTowards(from, to, 50), to), 0, 1e-3) << "a smaller remainder reaches the goal";
  // An unlimited step must land on the goal, not overshoot it or produce NaN.
  EXPECT_NEAR(Angle(RotateTowards(from, to, std::numeric_limits<float>::infinity()), to), 0, 1e-3);
  EXPECT_NEAR(Angle(RotateTowards(from, to, 0), from), 0, 1e-3);
  // The goal as the negated quaternion is the same rotation: still the short way.
  EXPECT_NEAR(Angle(from, RotateTowards(from, -to, 1)), 1, 1e-3);
}

using TransformTest = testing::EngineTest;

TEST_F(TransformTest, WorldPoseFollowsParentsAndRotateAroundOrbits) {
  GameObject* parent = NewObject("P");
  GameObject* child = ActiveScene().CreateObject("C", &parent->GetTransform());
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  child->GetTransform().SetLocalPosition({0, 0, 1});
  // The parent's yaw of 90 turns the child's local forward into +x, so it lands at 10 + 1 = 11.
  ExpectNear(child->GetTransform().Position(), {11, 0, 0});
  child->GetTransform().SetPosition({10, 5, 0});
  // The offset from the parent is (0, 5, 0), along the yaw axis, so the parent's rotation leaves
  // it unchanged.
  ExpectNear(child->GetTransform().LocalPosition(), {0, 5, 0});

  GameObject* camera = NewObject("Cam");
  camera->GetTransform().SetPosition({0, 0, -5});
  camera->GetTransform().RotateAround({0, 0, 0}, Vectors::Up, 90);
  // A yaw of 90 takes forward to right, so five units behind the centre become five units to its
  // left.
  ExpectNear(camera->GetTransform().Position(), {-5, 0, 0});
  ExpectNear(camera->GetTransform().Forward(), Vectors::Right);  // still facing the point it orbits
}

}  // namespace
}  // namespace airtime
