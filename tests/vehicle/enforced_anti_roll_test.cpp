/*
 * Tests the component that turns an airborne vehicle level before it lands. The AntiRollRules
 * tests call its static functions for tilt, target angles and turn limit with plain numbers.
 * AntiRollTest hangs a vehicle in the air with time stopped, so a test can set air time, speed or
 * spin exactly and then let frames run. LaunchTest drives vehicles off a ramp with random spins
 * and compares how many end on their wheels with and without the component.
 */
#include "vehicle/enforced_anti_roll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/core/random.h"
#include "platform/physics/raycast_vehicle.h"
#include "tests/vehicle/course_fixture.h"

namespace airtime::testing {
namespace {

// Time scale 0 is set globally by Airborne and stays until a test sets it back to 1, so air time
// and the routine's clock stand still while frames still run the component's logic.
class AntiRollTest : public CourseTest {
 protected:
  // A vehicle high above flat ground, held still (time scale 0) until a test lets time run.
  EnforcedAntiRoll* Airborne(const Vector3& euler, bool automatic = true) {
    Ground({400, 1, 400});
    Time::SetTimeScale(0);
    Vehicle({0, 50, 0});
    vehicle->GetTransform().SetRotation(EulerRotation(euler));
    vehicle->GetRigidbody()->SetVelocity({0, 5, 10});  // a vehicle at rest would end any righting at once
    auto* antiRoll = vehicle->GetGameObject().AddComponent<EnforcedAntiRoll>();
    // groundLayer is a bit mask, not a layer number, hence LayerBit. The vehicle itself is on
    // another layer, so it is not part of the mask.
    antiRoll->groundLayer = static_cast<int32_t>(LayerBit(kGroundLayer));
    antiRoll->fixAutomatically = automatic;
    antiRoll->airTimeRequiredForActivation = 0.5f;
    engine->RunFrame();
    return antiRoll;
  }
};

TEST(AntiRollRules, OnlyANoseMoreThanTenDegreesOffLevelCounts) {
  // Angles run from 0 to 360 rather than being signed, so nose up by 10 degrees reads as 350. Both
  // limits themselves still count as level: 10 and 350 do not trigger, 10.001 and 349.99 do.
  const std::pair<float, bool> cases[] = {{0, false},      {10, false},  {10.001f, true}, {180, true},
                                          {349.99f, true}, {350, false}, {355, false},    {5, false}};
  for (auto [eulerX, tilted] : cases) EXPECT_EQ(EnforcedAntiRoll::NoseTilted(eulerX), tilted) << eulerX;
}

TEST(AntiRollRules, GroundTargetsLineTheVehicleUpWithTheSlope) {
  struct Case {
    const char* name;
    Vector3 forward, right, normal;
    float pitch, roll;
  };
  // A slope of 20 degrees rising along +z has a normal leaning back towards -z, and the matching
  // pitch is -20 because a negative pitch lifts the nose. Rising to the right gives a normal
  // leaning to the left and a roll of +20.
  const float a = 20 * kDegToRad;
  const Case cases[] = {
      {"flat ground, level vehicle", Vectors::Forward, Vectors::Right, Vectors::Up, 0, 0},
      {"unnormalised normal", Vectors::Forward, Vectors::Right, {0, 7, 0}, 0, 0},
      {"forward straight up", Vectors::Up, Vectors::Right, Vectors::Up, 90, 0},
      {"rising ahead: nose up", Vectors::Forward, Vectors::Right, {0, std::cos(a), -std::sin(a)}, -20, 0},
      {"rising to the right: right side up", Vectors::Forward, Vectors::Right, {-std::sin(a), std::cos(a), 0}, 0, 20},
  };
  for (const Case& c : cases) {
    auto target = EnforcedAntiRoll::GroundTargets({3, 8, -2}, c.forward, c.right, c.normal);
    EXPECT_NEAR(target.pitch, c.pitch, 1e-3) << c.name;
    EXPECT_NEAR(target.roll, c.roll, 1e-3) << c.name;
  }
  // Oriented by those angles, the vehicle's up is the ground normal.
  for (const Case& c : {cases[3], cases[4]}) {
    // Cross-check that does not depend on the expected signs above: a pitch of -20 turns up into
    // (0, cos 20, -sin 20), which is exactly the normal of the slope rising ahead.
    const Vector3 up = EulerRotation(c.pitch, 0, c.roll) * Vectors::Up;
    EXPECT_NEAR(glm::dot(up, glm::normalize(c.normal)), 1, 1e-5) << c.name;
  }
}

TEST(AntiRollRules, APassTurnsByElapsedOverTimeToLandAndNeverByNaN) {
  // The limit is elapsed time over time to land: 0.5 s into a 2 s flight gives 0.25. With zero
  // time to land a plain division would give NaN at elapsed 0, and a NaN limit would spoil the
  // rotation, so that case has to yield 0.
  EXPECT_FLOAT_EQ(EnforcedAntiRoll::PassLimit(0.5f, 2), 0.25f);
  EXPECT_EQ(EnforcedAntiRoll::PassLimit(0, 0), 0) << "a ray hit at distance 0 in the first pass";
  EXPECT_TRUE(std::isinf(EnforcedAntiRoll::PassLimit(0.1f, 0))) << "later: the whole way, as a limit";
  EXPECT_FALSE(std::isnan(EnforcedAntiRoll::PassLimit(0, 0)));
}

TEST_F(AntiRollTest, AirTimeEqualToTheThresholdDoesNotStartALongerOneDoes) {
  EnforcedAntiRoll* antiRoll = Airborne({30, 0, 0});
  antiRoll->airTime = 0.5f;  // time stands still, so the frames below keep it exactly there
  engine->RunFrames(3);
  EXPECT_FALSE(antiRoll->fixingRot);
  // The comparison is strict, so only a value above the 0.5 s threshold starts the routine. The
  // pitch of 30 already meets the tilt condition, which leaves air time as the only thing being
  // tested.
  antiRoll->airTime = 0.5001f;
  engine->RunFrame();
  EXPECT_TRUE(antiRoll->fixingRot);
}

TEST_F(AntiRollTest, AutomaticStartNeedsTheNoseTilted) {
  const std::pair<float, bool> cases[] = {{5, false}, {355, false}, {30, true}, {330, true}};
  for (auto [pitch, starts] : cases) {
    // Roll stays at 25 degrees in all cases, so the two that do not start also show that roll
    // alone is not enough. Pitch 330 is the nose-up twin of 30.
    EnforcedAntiRoll* antiRoll = Airborne({pitch, 40, 25});
    antiRoll->airTime = 1;
    engine->RunFrame();
    EXPECT_EQ(antiRoll->fixingRot, starts) << "pitch " << pitch;
    Destroy(&antiRoll->GetGameObject());
    engine->RunFrame();
  }
}

TEST_F(AntiRollTest, TimeScaleZeroFreezesAirTimeAndTheRoutineClock) {
  // Automatic fixing is off because FixRotation refuses to start by hand while it is on.
  EnforcedAntiRoll* antiRoll = Airborne({30, 0, 0}, false);
  antiRoll->FixRotation();
  ASSERT_TRUE(antiRoll->fixingRot);
  const float air = antiRoll->airTime, elapsed = antiRoll->ElapsedTime();
  engine->RunFrames(30);
  EXPECT_EQ(antiRoll->airTime, air);
  EXPECT_EQ(antiRoll->ElapsedTime(), elapsed);
  Time::SetTimeScale(1);
  engine->RunFrames(30);
  EXPECT_NEAR(antiRoll->airTime - air, 0.5f, 1e-3);
  EXPECT_NEAR(antiRoll->ElapsedTime() - elapsed, 0.5f, 1e-3);
}

TEST_F(AntiRollTest, AVehicleAtRestEndsAtOnceAndTurnsNothing) {
  EnforcedAntiRoll* antiRoll = Airborne({30, 10, 40}, false);
  vehicle->GetRigidbody()->SetVelocity(Vectors::Zero);
  const Quaternion before = vehicle->GetTransform().Rotation();
  // A spin is given so that its removal proves the end steps ran. With zero speed the estimated
  // time to land is 0, and the routine finishes inside the FixRotation call, before any frame.
  vehicle->GetRigidbody()->SetAngularVelocity({1, 2, 3});
  antiRoll->FixRotation();
  EXPECT_FALSE(antiRoll->fixingRot);
  EXPECT_EQ(antiRoll->TimeToLand(), 0);
  EXPECT_EQ(vehicle->GetRigidbody()->AngularVelocity(), Vectors::Zero) << "the end steps ran";
  EXPECT_EQ(Angle(vehicle->GetTransform().Rotation(), before), 0);
}

TEST_F(AntiRollTest, FixRotationIsRefusedWhileFixingAutomatically) {
  EnforcedAntiRoll* antiRoll = Airborne({0, 0, 0}, true);
  antiRoll->FixRotation();
  EXPECT_FALSE(antiRoll->fixingRot);
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Fixing automatically"));
}

TEST_F(AntiRollTest, WithoutGroundBelowEachPassKeepsTheOrientationAndHoldsTheSpin) {
  EnforcedAntiRoll* antiRoll = Airborne({30, 20, 40}, false);
  // Without a ray hit there are no target angles, so a pass can only keep the current orientation.
  // The time to land then stays the estimate from launch speed, 2 * speed / 9.81: for (0, 5, 10)
  // the speed is about 11.18 m/s, giving about 2.28 s.
  antiRoll->groundLayer = static_cast<int32_t>(LayerBit(5));  // nothing lies on that layer
  const Quaternion before = vehicle->GetTransform().Rotation();
  vehicle->GetRigidbody()->SetAngularVelocity({0, 0, 2});
  antiRoll->FixRotation();
  Time::SetTimeScale(1);
  engine->RunFrames(30);
  EXPECT_TRUE(antiRoll->fixingRot);
  EXPECT_NEAR(antiRoll->TimeToLand(), 2 * std::sqrt(125.0f) / 9.81f, 1e-4) << "the speed-based estimate stays";
  EXPECT_LT(Angle(vehicle->GetTransform().Rotation(), before), 0.01f);
  EXPECT_EQ(vehicle->GetRigidbody()->AngularVelocity(), Vectors::Zero);
}

TEST_F(AntiRollTest, OverGroundItTurnsTowardsLevelAtMostTDegreesAPass) {
  EnforcedAntiRoll* antiRoll = Airborne({30, 20, 40}, false);
  vehicle->GetRigidbody()->SetVelocity({0, 8, 10});
  antiRoll->FixRotation();
  Time::SetTimeScale(1);
  // Level is measured against the same heading of 20 degrees, since only pitch and roll are
  // corrected over flat ground. Comparing with the identity rotation would leave a yaw error that
  // never goes away.
  const float initialAngle = Angle(vehicle->GetTransform().Rotation(), EulerRotation(0, 20, 0));
  float previousAngle = initialAngle;
  for (int frame = 0; frame < 120; ++frame) {
    // Taken before the frame runs, because elapsed time moves on during it. The limit grows as the
    // flight goes on, so the turn starts gently and speeds up.
    const float limit = EnforcedAntiRoll::PassLimit(antiRoll->ElapsedTime(), antiRoll->TimeToLand());
    engine->RunFrame();
    const Quaternion now = vehicle->GetTransform().Rotation();
    ASSERT_TRUE(IsFinite(now));
    const float angle = Angle(now, EulerRotation(0, 20, 0));
    EXPECT_LE(previousAngle - angle, limit + 0.3f) << "frame " << frame;  // the next pass's t is a little larger
    EXPECT_LE(angle, previousAngle + 1e-3f) << "frame " << frame;
    previousAngle = angle;
  }
  EXPECT_LT(previousAngle, initialAngle - 20) << "it has turned well towards level";
}

TEST_F(AntiRollTest, TouchDownCancelsTheRoutineWithinOnePass) {
  Ground();
  Vehicle();
  auto* antiRoll = vehicle->GetGameObject().AddComponent<EnforcedAntiRoll>();
  antiRoll->groundLayer = static_cast<int32_t>(LayerBit(kGroundLayer));
  // Lets the vehicle drop onto its wheels and settle, so that it counts as grounded before the
  // routine is started by hand.
  Run(2);
  ASSERT_FALSE(antiRoll->IsInAir());
  vehicle->GetRigidbody()->SetVelocity({0, 0, 3});  // rolling, so the routine has time to run
  antiRoll->FixRotation();
  EXPECT_TRUE(antiRoll->fixingRot);
  engine->RunFrame();
  EXPECT_FALSE(antiRoll->fixingRot);
  EXPECT_EQ(antiRoll->airTime, 0);
}

// Launches off a ramp with a spin given at take-off; reports whether the vehicle ends on its wheels.
class LaunchTest : public CourseTest {
 protected:
  LaunchTest() {
    Ground({4000, 1, 4000});  // square: a long thin ground box lets the wheel casts sink
    GameObject* ramp = NewObject("Ramp");
    ramp->GetTransform().SetPosition({0, 2, 45});  // foot at z = 40, 4 m high at z = 50
    ramp->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({10, 4, 10}));
  }

  // Runs one complete launch with a fresh vehicle and removes it at the end, so launches do not
  // influence each other. The spin rates are in radians per second about the vehicle's own right
  // and forward axes.
  bool Launch(float pitchRate, float rollRate, bool stabilised) {
    Vehicle({0, 1.1f, 0});
    if (stabilised) {
      auto* antiRoll = vehicle->GetGameObject().AddComponent<EnforcedAntiRoll>();
      antiRoll->groundLayer = static_cast<int32_t>(LayerBit(kGroundLayer));
      antiRoll->fixAutomatically = true;
      antiRoll->airTimeRequiredForActivation = 0.2f;
    }
    input->controls.throttle = 1;
    Rigidbody* body = vehicle->GetRigidbody();
    // Drive up the ramp; the spin comes the moment the last wheel leaves it.
    bool onRamp = false, launched = false;
    for (int frame = 0; frame < 600 && !launched; ++frame) {
      engine->RunFrame();
      const float z = vehicle->GetTransform().Position().z;
      // The wheels must have been on the ramp first. Without the z check, the short drop onto the
      // ground at the start could pass for a take-off.
      if (z > 42 && vehicle->IsGrounded()) onRamp = true;
      if (onRamp && !vehicle->IsGrounded()) {
        launched = true;
        input->controls.throttle = 0;
        const Transform& t = vehicle->GetTransform();
        // Added to the spin the ramp itself gave, so the stabilised and the plain run get the same
        // disturbance on top of their own take-off.
        body->SetAngularVelocity(body->AngularVelocity() + t.Right() * pitchRate + t.Forward() * rollRate);
      }
    }
    EXPECT_TRUE(launched);
    // Down again, then time to settle.
    RunUntil([&] { return vehicle->IsGrounded(); }, 8);
    Run(3);
    // Up.y above 0.7 means leaning less than about 45 degrees. The wheels must touch as well, so a
    // car propped against something does not count.
    const bool upright = vehicle->GetTransform().Up().y > 0.7f && vehicle->IsGrounded();
    Destroy(&vehicle->GetGameObject());
    engine->RunFrame();
    return upright;
  }
};

TEST_F(LaunchTest, TheStabiliserLandsNineInTenSpunLaunchesOnTheirWheels) {
  constexpr int kLaunches = 50;
  // A fixed seed makes the same 50 spins come up on every run, so the percentages below do not
  // vary by chance.
  Random::Seed(2024);
  int upright[2] = {};
  for (int i = 0; i < kLaunches; ++i) {
    const float pitchRate = Random::Range(-4.5f, 4.5f);  // radians per second, about 2 s of flight
    // Both rates are drawn once per pair and used for the run without and the run with the
    // component, so the comparison is between equal spins.
    const float rollRate = Random::Range(-4.5f, 4.5f);
    for (int stabilised = 0; stabilised < 2; ++stabilised)
      upright[stabilised] += Launch(pitchRate, rollRate, stabilised == 1) ? 1 : 0;
  }
  const double without = 100.0 * upright[0] / kLaunches, with = 100.0 * upright[1] / kLaunches;
  std::printf("[ landings ] on its wheels after %d spun launches: %.0f%% without EnforcedAntiRoll, %.0f%% with\n",
              kLaunches, without, with);
  // With 50 launches one landing is worth 2 points: at least 45 must end upright, and at least 10
  // more than without the component. The second check keeps the first from passing merely because
  // the spins were mild.
  EXPECT_GE(with, 90.0);
  EXPECT_GE(with - without, 20.0);
}

}  // namespace
}  // namespace airtime::testing
