// The HUD on the shipped GamePlay scene, driven headless on the real engine and Bullet: its readouts
// follow the game (speed, revives after a fall, goals after a finish point), the countdown's numbers
// come up with their clips, a jump gets its call-outs, and losing the window's focus pauses the level.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_types.h"
#include "gameplay/hud/hud_callouts.h"
#include "gameplay/hud/hud_finish_marker.h"
#include "gameplay/hud/hud_speedometer.h"
#include "gameplay/quon_game_controller.h"
#include "packages/vehicle/vehicle_controller.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/headless/headless_mixer.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/input/input_system.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/text.h"
#include "platform/scene/json_scene_source.h"
#include "state/game_manager.h"
#include "tests/e2e/fresh_game.h"

namespace airtime {
namespace {

class HudTest : public ::testing::Test {
 protected:
  void Start(int level) {
    RegisterGameTypes(registry, AIRTIME_ASSET_DIR);
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    present = InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
    engine->Scenes().SetBuildList({"GamePlay"});
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.CurrentMode = level >= 36 ? 2 : 1;
    game.SessionStatus = 1;
    ASSERT_TRUE(engine->Scenes().LoadSceneNow("GamePlay"));
    engine->RunFrame();
    car = VehicleController::ActivePlayer();
    ASSERT_NE(car, nullptr);
  }
  void TearDown() override {
    if (engine) testing::FreshGame::Finish(*engine);
    engine.reset();
  }

  std::string Shown(const std::string& path) {
    Transform* t = engine->Find("Canvas")->GetTransform().Find(path);
    Text* text = t ? t->Owner().GetComponent<Text>() : nullptr;
    return text ? text->text : "<no label " + path + ">";
  }
  void RunSeconds(double seconds) {
    const double end = Time::GameTime() + seconds;
    while (Time::GameTime() < end) engine->RunFrame();
  }
  void PutCar(const Vector3& position, const Vector3& velocity = {0, 0, 0}) {
    GameObject& object = car->GetGameObject();
    object.GetTransform().SetPosition(position);
    object.GetComponent<Rigidbody>()->SetVelocity(velocity);
  }
  InputState& In() { return present.input->State(); }

  testing::FreshGame fresh;
  ScopedLogCapture log;
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
  HeadlessPresent present;
  VehicleController* car = nullptr;
};

TEST_F(HudTest, ReadoutsFollowSpeedRevivesAndGoals) {
  Start(2);
  auto* level = engine->FindObjectOfType<Quon_GameController>();
  ASSERT_EQ(level->Levels[1].Objectives.size(), 2u);
  EXPECT_EQ(Shown("Hud/Revives/Value"), "5");
  EXPECT_EQ(Shown("Hud/Objectives/Value"), "0/2");
  EXPECT_EQ(Shown("Hud/Speed/Value"), "0");

  // Full throttle: control is handed over 7 s in, then four seconds of driving.
  In().ScriptedVehicle() = {1, 0, 0, true};
  RunSeconds(11);
  const float speed = car->Telemetry().speed;
  ASSERT_GT(speed, 5) << "the car should be moving";
  EXPECT_EQ(Shown("Hud/Speed/Value"), std::to_string(HudSpeedometer::Kmh(speed)));
  In().ScriptedVehicle() = {0, 0, 1, true};

  // Off the edge into a fall zone: one revive used and the readout says so.
  GameObject* fall = engine->FindWithTag("GameOver");
  ASSERT_NE(fall, nullptr);
  PutCar(fall->GetTransform().Position());
  RunSeconds(0.5);
  EXPECT_EQ(GameManager::Instance().RevivesLeft(), 4);
  EXPECT_EQ(Shown("Hud/Revives/Value"), "4");

  // Through the first finish point: one goal of two.
  GameObject* gate = level->Levels[1].Objectives[0].FinishPoint.Get();
  ASSERT_NE(gate, nullptr);
  PutCar(gate->GetTransform().Position());
  RunSeconds(0.5);
  EXPECT_EQ(Shown("Hud/Objectives/Value"), "1/2");
}

TEST(HudFinishMarkerPlace, OnScreenAtThePointOffScreenAtTheEdgeTowardsIt) {
  const Vector2 size{1280, 720};
  struct {
    const char* what;
    Vector3 projected;  // pixels from the top-left, depth
    Vector2 at;
    bool onScreen;
    const char* arrow;
  } cases[] = {
      {"in view", {400, 200, 50}, {400, 520}, true, "V"},
      {"far to the right", {3000, 360, 50}, {1180, 360}, false, ">"},
      {"far to the left, a little up", {-2000, 300, 50}, {100, 360 + 60 * 540.0f / 2640}, false, "<"},
      {"high above", {640, -900, 50}, {640, 620}, false, "^"},
      // Mirrored to (1080, 360), then pushed below the screen: down and to the right.
      {"behind, to the right", {200, 360, -20}, {640 + 440 * 260 / 361.0f, 100}, false, "V"},
  };
  for (const auto& c : cases) {
    HudFinishMarker::Placement p = HudFinishMarker::Place(c.projected, size, 100);
    EXPECT_EQ(p.onScreen, c.onScreen) << c.what;
    EXPECT_STREQ(p.arrow, c.arrow) << c.what;
    EXPECT_NEAR(p.position.x, c.at.x, 1) << c.what;
    EXPECT_NEAR(p.position.y, c.at.y, 1) << c.what;
  }
}

TEST_F(HudTest, TheCountdownsNumbersComeUpWithTheirClips) {
  Start(1);
  struct Step {
    const char* text;
    const char* clip;
  } steps[] = {{"3", "countdown_3"}, {"2", "countdown_2"}, {"1", "countdown_1"}, {"GO!", "countdown_go"}};
  EXPECT_EQ(Shown("Hud/Count"), "") << "nothing before the first beep";
  for (const Step& step : steps) {
    // Frame by frame until the clip starts; the number must be on screen in that same frame.
    for (int frame = 0; frame < 200 && present.mixer->StartCount(step.clip) == 0; ++frame) engine->RunFrame();
    ASSERT_EQ(present.mixer->StartCount(step.clip), 1) << step.clip;
    EXPECT_EQ(Shown("Hud/Count"), step.text);
  }
  RunSeconds(1.2);
  EXPECT_EQ(Shown("Hud/Count"), "") << "GO! leaves after a second";
}

TEST_F(HudTest, AJumpGetsItsAirTimeAndACleanLanding) {
  Start(1);
  RunSeconds(0.5);
  // Thrown up from where it stands: about 1.6 s in the air, landing flat on its wheels.
  PutCar(car->GetGameObject().GetTransform().Position() + Vector3{0, 0.5f, 0}, {0, 8, 0});
  EXPECT_EQ(Shown("Hud/Air"), "");
  int landings = car->Telemetry().landingCount;
  for (int frame = 0; frame < 60 * 4 && car->Telemetry().landingCount == landings; ++frame) engine->RunFrame();
  ASSERT_EQ(car->Telemetry().landingCount, landings + 1) << "the car should have landed";
  EXPECT_EQ(Shown("Hud/Air"), HudCallouts::AirText(car->Telemetry().lastFlightTime));
  RunSeconds(0.5);
  ASSERT_TRUE(car->Telemetry().lastLandingClean);
  EXPECT_EQ(Shown("Hud/Landing"), "clean landing");
  RunSeconds(2);
  EXPECT_EQ(Shown("Hud/Air"), "") << "call-outs go after a while";
  EXPECT_EQ(GameManager::Instance().RevivesLeft(), 5) << "display only";
}

TEST_F(HudTest, LosingTheWindowsFocusPausesTheLevelAndResumeCarriesOn) {
  Start(2);
  RunSeconds(1);
  GameObject& pause = engine->Find("Canvas")->GetTransform().Find("PauseMenu")->Owner();
  ASSERT_FALSE(pause.ActiveSelf());
  In().FeedFocusLost();
  engine->RunFrame();
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(AudioListener::Pause());
  EXPECT_TRUE(pause.ActiveSelf());
  EXPECT_NE(Shown("PauseMenu/Controls").find("Keyboard"), std::string::npos) << "the pause menu lists the controls";

  const double frozen = Time::GameTime();
  engine->RunFrames(30);
  EXPECT_EQ(Time::GameTime(), frozen);
  pause.GetTransform().Find("Resume")->Owner().GetComponent<Button>()->Press();
  engine->RunFrame();
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(AudioListener::Pause());
  EXPECT_FALSE(pause.ActiveSelf());
}

}  // namespace
}  // namespace airtime
