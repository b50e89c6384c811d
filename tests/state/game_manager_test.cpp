/*
 * Checks the level state kept by the `GameManager` singleton and the reports it passes on to the
 * scene's level controller. A recording controller stores what it is told, so the tests compare
 * both the manager's own fields and the arguments that arrived. Tests that expect a report to
 * arrive call `AddController` before it; the last test leaves the controller out to show what
 * happens then. `GameManager` lives for the whole process, so the tests rely on each one starting
 * from the initial values.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "state/level_controller.h"
#include "state/quon_demo.h"
#include "tests/state/state_fixture.h"

namespace airtime::testing {
namespace {

// Stands in for the gameplay scene's level controller and records what it was told.
class RecordingController final : public Component, public LevelController {
 public:
  // Reasons in call order. A finished task and a loss with reason 0 both arrive as 0, so tests
  // also look at `Objectives` or `GameStatus` to tell them apart.
  std::vector<int32_t> levelChecks;
  std::vector<std::pair<int32_t, bool>> switches;
  bool timerPaused = false;
  // Starts true, so a false can only come from a call by the manager.
  bool reviveInteractable = true;

  void OnLevelCheck(int32_t reasonIndex) override { levelChecks.push_back(reasonIndex); }
  void SwitchPlayer(int32_t index, bool active) override { switches.emplace_back(index, active); }
  void SetTimerPaused(bool paused) override { timerPaused = paused; }
  bool TimerPaused() const override { return timerPaused; }
  void SetReviveButtonInteractable(bool interactable) override { reviveInteractable = interactable; }
};

class GameManagerTest : public StateTest {
 protected:
  GameManagerTest() { engine->AddSystem(std::make_unique<PhysicsWorld>()); }
  // The holder object owns the component, so the returned reference is good only while that object
  // lives.
  RecordingController& AddController() {
    GameObject* holder = NewObject("GameController");
    holder->SetTag("GameController");
    return *holder->AddComponent<RecordingController>();
  }
  GameManager& gm = GameManager::Instance();
};

TEST_F(GameManagerTest, FirstAccessHasTheInitialValues) {
  EXPECT_FALSE(gm.Initialized);
  EXPECT_EQ(gm.CurrentMode, 1);
  EXPECT_EQ(gm.CurrentLevel, 0);
  EXPECT_EQ(gm.CurrentPlayer, 0);
  EXPECT_EQ(gm.GameStatus, "");
  EXPECT_EQ(gm.Objectives, 0);
  EXPECT_EQ(gm.SessionStatus, 0);
  EXPECT_FALSE(gm.SessionAd);
  EXPECT_EQ(gm.RevivesLeft(), 5);
  EXPECT_EQ(gm.control_type, 0);
  EXPECT_EQ(&gm, &GameManager::Instance());
}

// The second call gives another reason, 0 after 2, so a repeated report would show up as {2, 0}
// instead of {2}.
TEST_F(GameManagerTest, GameLooseReportsOnceThenOnlyWarns) {
  RecordingController& controller = AddController();
  gm.GameLoose(2);
  EXPECT_EQ(gm.GameStatus, "Loose");
  gm.GameLoose(0);
  EXPECT_EQ(controller.levelChecks, std::vector<int32_t>{2});
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Game loose being called multiple times !"));
}

// The controller hears of every completed task, even one that finds `Objectives` already at 0:
// three calls give three entries.
TEST_F(GameManagerTest, TaskCompleteLowersObjectivesButNeverBelowZero) {
  RecordingController& controller = AddController();
  for (auto [before, after] : std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {1, 0}, {0, 0}}) {
    gm.Objectives = before;
    gm.TaskComplete();
    EXPECT_EQ(gm.Objectives, after) << "from " << before;
  }
  EXPECT_EQ(controller.levelChecks, (std::vector<int32_t>{0, 0, 0}));
}

// `QuonDemo` forwards to the same manager. Pause, resume and pause again flip the flag at each
// step, so a call that did nothing would be noticed. Its one-argument `SwitchPlayer(1)` arrives as
// {1, true}.
TEST_F(GameManagerTest, TimerAndVehicleSwitchGoToTheController) {
  RecordingController& controller = AddController();
  QuonDemo* demo = NewObject("Events")->AddComponent<QuonDemo>();
  gm.PauseTimer();
  EXPECT_TRUE(controller.TimerPaused());
  demo->ResumeTimer();
  EXPECT_FALSE(controller.TimerPaused());
  demo->PauseTimer();
  EXPECT_TRUE(controller.TimerPaused());
  gm.SwitchPlayer(2, false);
  demo->SwitchPlayer(1);
  EXPECT_EQ(controller.switches, (std::vector<std::pair<int32_t, bool>>{{2, false}, {1, true}}));
  gm.Objectives = 1;
  demo->TaskComplete();
  demo->GameLoose(3);
  EXPECT_EQ(gm.Objectives, 0);
  EXPECT_EQ(controller.levelChecks, (std::vector<int32_t>{0, 3}));
}

// Five revives are spent one per fall; the sixth finds none left and becomes a loss with reason 0.
TEST_F(GameManagerTest, SixFallsPutBackFiveTimesThenLose) {
  RecordingController& controller = AddController();
  GameObject* vehicle = NewObject("Vehicle");
  vehicle->AddComponent<BoxCollider>();
  Rigidbody* body = vehicle->AddComponent<Rigidbody>();
  engine->RunFrame();
  const Vector3 checkpoint{10, 2, 30};
  const Quaternion facing = EulerRotation(0, 90, 0);

  for (int fall = 1; fall <= 6; ++fall) {
    // Every round drops the vehicle afresh, so the position and speed put back by the previous
    // fall cannot satisfy the checks of this one.
    vehicle->GetTransform().SetPosition({0, -50, 0});
    body->SetVelocity({0, -20, 3});
    body->SetAngularVelocity({1, 0, 0});
    gm.check_revive_chance(checkpoint, facing, vehicle);
    if (fall <= 5) {
      EXPECT_EQ(vehicle->GetTransform().Position(), checkpoint) << "fall " << fall;
      // A dot product near 1 means the two unit quaternions match, without comparing floats
      // exactly.
      EXPECT_NEAR(glm::dot(vehicle->GetTransform().Rotation(), facing), 1.0f, 1e-5f);
      EXPECT_EQ(body->Velocity(), Vectors::Zero) << "fall " << fall;
      EXPECT_EQ(body->AngularVelocity(), Vector3(1, 0, 0)) << "spin is left alone";
      EXPECT_EQ(gm.RevivesLeft(), 5 - fall);
      // The button goes off with the fifth fall, when 5 - 5 = 0 revives are left, not with the
      // sixth.
      EXPECT_EQ(controller.reviveInteractable, fall < 5) << "fall " << fall;
      EXPECT_TRUE(controller.levelChecks.empty());
    }
  }
  EXPECT_EQ(vehicle->GetTransform().Position(), Vector3(0, -50, 0)) << "the sixth fall leaves the vehicle";
  EXPECT_EQ(gm.GameStatus, "Loose");
  EXPECT_EQ(controller.levelChecks, std::vector<int32_t>{0});
  gm.Reset_revives();
  EXPECT_EQ(gm.RevivesLeft(), 5);
}

// Outside a gameplay scene there is no level controller: each report is logged and dropped.
TEST_F(GameManagerTest, WithoutAControllerEachOperationLogsItsNameAndChangesNothing) {
  GameObject* vehicle = NewObject("Vehicle");
  struct Case {
    const char* operation;
    // `operation` must match the name in the log line, since the loop searches for "GameManager.",
    // that name and a colon.
    std::function<void()> call;
  };
  const std::vector<Case> cases = {
      {"TaskComplete", [&] { gm.TaskComplete(); }},
      {"GameLoose", [&] { gm.GameLoose(1); }},
      {"PauseTimer", [&] { gm.PauseTimer(); }},
      {"ResumeTimer", [&] { gm.ResumeTimer(); }},
      {"SwitchPlayer", [&] { gm.SwitchPlayer(1, true); }},
      {"check_revive_chance",
       [&] {
         gm.check_revive_chance({1, 2, 3}, IdentityRotation(), vehicle);
       }},
  };
  // Not zero, so a `TaskComplete` that lowered the count without a controller would show.
  gm.Objectives = 2;
  for (const Case& c : cases) {
    // Emptied before each call, so the single entry expected below belongs to this operation
    // alone.
    log->Clear();
    c.call();
    ASSERT_EQ(log->Entries().size(), 1u) << c.operation;
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Error);
    EXPECT_NE(log->Entries()[0].text.find(std::string("GameManager.") + c.operation + ":"), std::string::npos)
        << log->Entries()[0].text;
  }
  EXPECT_EQ(gm.Objectives, 2);
  EXPECT_EQ(gm.GameStatus, "");
  EXPECT_EQ(gm.RevivesLeft(), 5);
  EXPECT_EQ(vehicle->GetTransform().Position(), Vectors::Zero);
}

}  // namespace
}  // namespace airtime::testing
