/*
 * Runs a simulated car into finish, checkpoint, pit and boost zones and a loose crate, and checks
 * the effects on the level state, the car's motion and the sounds played. A test lays out the
 * course, calls Car() for the component under test, then runs frames until a visible sign of the
 * trigger appears or time runs out. Car() also sets the fixture's vehicle, so vehicle and the
 * returned component belong to the same car. Revives are counted in the game state and start at
 * five.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vehicle/course_fixture.h"

namespace airtime::testing {
namespace {

// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

using TrackTriggerTest = CourseTest;

TEST_F(TrackTriggerTest, FinishPointCountsOnceShowsItsEffectAndBrakesForTwoSeconds) {
  Ground({400, 1, 400});
  GameObject* finish = FinishPoint({0, 2, 30});
  COllisoinCheck* check = Car();
  Game().Objectives = 1;
  input->controls.throttle = 1;

  ASSERT_TRUE(RunUntil([&] { return !controller->levelChecks.empty(); }, 8));
  EXPECT_EQ(Game().Objectives, 0);
  EXPECT_EQ(controller->levelChecks, std::vector<int32_t>{0});
  EXPECT_TRUE(finish->GetTransform().GetChild(0)->Owner().ActiveSelf()) << "the effect child is shown";
  EXPECT_TRUE(check->braking);
  const float speedAtFinish = vehicle->ForwardSpeed();

  Run(1.95f);  // the throttle stays down, yet the brakes hold
  EXPECT_TRUE(check->braking);
  EXPECT_FLOAT_EQ(vehicle->BrakeInput(), 1.0f);
  EXPECT_FLOAT_EQ(vehicle->GetRigidbody()->Drag(), 1.0f);
  EXPECT_LT(vehicle->ForwardSpeed(), speedAtFinish * 0.5f);

  // 1.95 s and 0.1 s together pass the two-second mark, so the braking time is pinned to between
  // 1.95 and 2.05 s.
  Run(0.1f);
  EXPECT_FALSE(check->braking);
  Run(0.1f);
  EXPECT_FLOAT_EQ(vehicle->BrakeInput(), 0.0f) << "the player's own input applies again";
  EXPECT_FLOAT_EQ(vehicle->GetRigidbody()->Drag(), 1.0f) << "the drag is never restored";
  EXPECT_EQ(controller->levelChecks.size(), 1u);
}

TEST_F(TrackTriggerTest, CheckpointIsTakenOnceAndBecomesTheRespawnPlace) {
  Ground({400, 1, 400});
  GameObject* checkpoint = Zone("Checkpoint", "CheckPoint", {0, 2, 20});
  // A turn of 15 degrees tells the checkpoint's rotation apart from the upright default used
  // before a checkpoint is taken.
  checkpoint->GetTransform().SetRotation(EulerRotation(0, 15, 0));
  COllisoinCheck* check = Car();
  input->controls.throttle = 1;

  ASSERT_TRUE(RunUntil([&] { return !checkpoint->ActiveSelf(); }, 8));
  ExpectNear(check->last_checkpoint_position, {0, 2, 20});
  EXPECT_NEAR(Angle(check->last_checkpoint_rotation, EulerRotation(0, 15, 0)), 0, 0.01f);
  EXPECT_EQ(present.mixer->StartCount("checkpoint"), 1);

  // Driving back through the spot finds nothing: the checkpoint is gone.
  input->controls.throttle = 0;
  // Starts 10 m short of the spot; at 15 m/s two seconds cover up to 30 m, enough to pass it
  // again.
  vehicle->GetTransform().SetPosition({0, 1.1f, 10});
  vehicle->GetRigidbody()->SetVelocity({0, 0, 15});
  Run(2);
  EXPECT_EQ(present.mixer->StartCount("checkpoint"), 1);

  check->revive_btn();
  ExpectNear(vehicle->GetTransform().Position(), {0, 2, 20});
  EXPECT_NEAR(Angle(vehicle->GetTransform().Rotation(), EulerRotation(0, 15, 0)), 0, 0.01f);
  EXPECT_EQ(Game().RevivesLeft(), 4);
}

struct FallCase {
  const char* name;
  int mode;
  bool megaRampStart;  // the scene sets MegaRampModeInitPos
  Vector3 respawn;
};

class FallTest : public CourseTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FallBeforeAnyCheckpointRespawnsAtTheStartPlaceAtRestAndUpright) {
  const FallCase& c = GetParam();
  Game().CurrentMode = c.mode;
  Zone("Pit", "GameOver", {50, 0, 0}, {10, 2, 10});
  // Made in each case but assigned only when the case asks for it. Without the assignment, mode 2
  // falls back to the normal start place even though this object exists in the scene.
  GameObject* megaStart = NewObject("MegaRampStart");
  megaStart->GetTransform().SetPosition({-60, 3, 12});
  COllisoinCheck* check = Car({50, 6, 0});
  if (c.megaRampStart) check->MegaRampModeInitPos = megaStart;
  vehicle->GetTransform().SetRotation(EulerRotation(20, 70, 30));  // tumbling as it falls

  // The checks must follow in the frame of the revive. This test lays no ground, so in later
  // frames gravity would move the car away from the respawn place and give it speed.
  ASSERT_TRUE(RunUntil([&] { return Game().RevivesLeft() == 4; }, 3));
  ExpectNear(vehicle->GetTransform().Position(), c.respawn);
  ExpectNear(vehicle->GetRigidbody()->Velocity(), Vectors::Zero, 1e-6f);
  const Quaternion rotation = vehicle->GetTransform().Rotation();
  ASSERT_TRUE(IsFinite(rotation));
  EXPECT_NEAR(Angle(rotation, IdentityRotation()), 0, 0.01f) << "no checkpoint yet: upright, facing +z";
  EXPECT_EQ(log->Count("MegaRampModeInitPos is not set"), c.mode == 2 && !c.megaRampStart ? 1 : 0);
}

// The normal case sets the mega ramp start as well, which shows that mode 1 ignores it.
INSTANTIATE_TEST_SUITE_P(Modes, FallTest,
                         ::testing::Values(FallCase{"Normal", 1, true, {0, 1.1f, 3.5f}},
                                           FallCase{"MegaRamp", 2, true, {-60, 3, 12}},
                                           FallCase{"MegaRampWithoutStartObject", 2, false, {0, 1.1f, 3.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackTriggerTest, BoostGivesTwiceTheSpeedChangeToAVehicleTwiceAsHeavy) {
  world->SetGravity(Vectors::Zero);  // coasting through the air: only the pad changes the speed
  Zone("Pad", "Boost", {0, 5, 10}, {6, 3, 1});
  float gains[2] = {};
  for (int i = 0; i < 2; ++i) {
    COllisoinCheck* check = Car({0, 5, 0}, i == 0 ? 1200.0f : 2400.0f);
    ASSERT_FLOAT_EQ(vehicle->GetRigidbody()->Mass(), i == 0 ? 1200.0f : 2400.0f);
    vehicle->GetRigidbody()->SetVelocity({0, 0, 10});
    // The mixer's count runs on across both cars, so the wait compares it with the value before
    // this run.
    const int played = present.mixer->StartCount("boost");
    ASSERT_TRUE(RunUntil([&] { return present.mixer->StartCount("boost") > played; }, 3));
    Run(0.1f);  // the push acts in the next physics step
    gains[i] = vehicle->GetRigidbody()->Velocity().z - 10;
    // Both cars start at the same place, so the first has to be gone before the second is made;
    // the short run lets the removal take effect.
    Destroy(&check->GetGameObject());
    Run(0.1f);
  }
  // At 1200 kg the gain is 1200 * 0.25 / 60 = 5 m/s, at 2400 kg it is 10 m/s. Twice the mass
  // gaining twice the speed means four times the force.
  EXPECT_NEAR(gains[0], 1200 * 0.25f / 60.0f, 0.01f);
  EXPECT_NEAR(gains[1], 2 * gains[0], 0.02f);
}

TEST_F(TrackTriggerTest, PropsHitAreKnockedUpwards) {
  Ground({400, 1, 400});
  // The same run into a light crate, once tagged as a prop and once not.
  float highest[2] = {};
  for (int tagged = 0; tagged < 2; ++tagged) {
    GameObject* crate = Box("Crate", {0, 0.5f, 12}, 2);
    if (tagged) crate->SetTag("Props");
    COllisoinCheck* check = Car();
    input->controls.throttle = 1;
    for (int frame = 0; frame < 180; ++frame) {
      engine->RunFrame();
      // Sampled each frame because the crate comes down again; its height after three seconds
      // would not show the peak.
      highest[tagged] = std::max(highest[tagged], crate->GetTransform().Position().y);
    }
    Destroy(crate);
    Destroy(&check->GetGameObject());
    Run(0.1f);
  }
  // 1000 N on 2 kg for one step is 8.3 m/s upwards, about 3.5 m of climb.
  EXPECT_GT(highest[1], highest[0] + 2.0f) << "tagged " << highest[1] << ", untagged " << highest[0];
}

TEST_F(TrackTriggerTest, ControlIsHandedOverSevenSecondsAfterTheStart) {
  Ground({400, 1, 400});
  Car();
  vehicle->canControl = false;
  input->controls.throttle = 1;
  // The throttle is held during the wait, so a car standing still shows that the input is being
  // ignored.
  Run(6.9f);
  EXPECT_LT(std::fabs(vehicle->GetTransform().Position().z), 0.05f) << "no driving before the hand-over";
  EXPECT_FALSE(log->Contains("True"));
  Run(0.2f);
  EXPECT_TRUE(vehicle->canControl);
  auto entries = log->Entries();
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[entries.size() - 2].text, "False");
  EXPECT_EQ(entries.back().text, "True");
  Run(2);
  EXPECT_GT(vehicle->GetTransform().Position().z, 3.0f);
}

TEST_F(TrackTriggerTest, FiveRevivesThenTheLevelIsLost) {
  Ground();
  COllisoinCheck* check = Car();
  Run(0.5f);
  for (int i = 1; i <= 5; ++i) {
    // Moved off the start place before each press, so that the return can be seen.
    vehicle->GetTransform().SetPosition({20, 1.1f, 20});
    check->revive_btn();
    ExpectNear(vehicle->GetTransform().Position(), {0, 1.1f, 3.5f});
    EXPECT_EQ(Game().RevivesLeft(), 5 - i);
    EXPECT_EQ(controller->reviveInteractable, i < 5) << "revive " << i;
  }
  EXPECT_TRUE(controller->levelChecks.empty());
  vehicle->GetTransform().SetPosition({20, 1.1f, 20});
  // Using up the fifth revive disables the button but does not end the level. The sixth press
  // does: it sets the status, asks for a level check and leaves the car where it is.
  check->revive_btn();
  EXPECT_EQ(Game().GameStatus, "Loose");
  EXPECT_EQ(controller->levelChecks, std::vector<int32_t>{0});
  ExpectNear(vehicle->GetTransform().Position(), {20, 1.1f, 20});
}

}  // namespace
}  // namespace airtime::testing
