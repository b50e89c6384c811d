// The settings screen of the shipped main menu: reached by its button, changed with the keyboard and
// by clicks, kept in the preferences file and found again after a restart; Escape closes only it.

#include "frontend/settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_types.h"
#include "frontend/settings_screen.h"
#include "packages/vehicle/mobile_steering.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/input/input_system.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/screen.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/preferences.h"
#include "tests/e2e/fresh_game.h"

namespace airtime {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { RegisterGameTypes(registry, AIRTIME_ASSET_DIR); }
  ~SettingsTest() override {
    Stop();
    MobileSteering::SetMode(MobileSteeringMode::TouchButtons);
  }

  // A start of the game into the main menu.
  void Start() {
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    present = InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
    engine->Scenes().SetBuildList({"MainMenu", "PlayerSelection"});
    ASSERT_TRUE(engine->Scenes().LoadSceneNow("MainMenu"));
    engine->RunFrame();
    screen = engine->FindObjectOfType<SettingsScreen>();
    ASSERT_NE(screen, nullptr);
  }
  void Stop() {
    if (!engine) return;
    testing::FreshGame::Finish(*engine);
    engine.reset();
  }
  void Click(const std::string& path) {
    GameObject* object = engine->Scenes().ActiveScene().FindByPath(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->GetComponent<Button>()->Press()) << path << " is not pressable";
    engine->RunFrame();
  }
  void Key(Key key) {
    present.input->State().FeedKey(key, true);
    present.input->State().FeedKey(key, false);
    engine->RunFrames(2);
  }

  testing::FreshGame fresh;
  ScopedLogCapture log;
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
  HeadlessPresent present;
  SettingsScreen* screen = nullptr;
};

TEST_F(SettingsTest, ChangesAreStoredAtOnceAndFoundAgainAfterARestart) {
  Start();
  EXPECT_FALSE(screen->IsShown());
  Click("Canvas/SettingsButton");
  ASSERT_TRUE(screen->IsShown());
  EXPECT_EQ(screen->Value("Music volume"), "80");
  EXPECT_EQ(screen->Value("Effects volume"), "100");

  // By keyboard: the first arrow shows the focus on music's "<", Return presses it twice.
  Key(Key::DownArrow);
  Key(Key::Return);
  Key(Key::Return);
  EXPECT_EQ(screen->Value("Music volume"), "60");
  screen->StepButton("Effects volume", -1)->Press();
  screen->StepButton("Quality", -1)->Press();  // from auto round to high
  screen->StepButton("Window size", 1)->Press();
  screen->StepButton("Display", 1)->Press();
  screen->StepButton("Steering", 1)->Press();
  engine->RunFrame();
  EXPECT_EQ(screen->Value("Quality"), "High");
  EXPECT_EQ(screen->Value("Window size"), "1600 x 900");
  EXPECT_EQ(Screen::LastWindowRequest(), (WindowRequest{true, 1600, 900})) << "the window was asked to change";
  EXPECT_EQ(MobileSteering::Mode(), MobileSteeringMode::SteeringWheel);

  // On disk already, before any quit.
  PreferencesStore file((fresh.dataDir.Path() / Preferences::kFileName).string());
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.GetInt("MusicVolume"), 60);
  EXPECT_EQ(file.GetInt("EffectsVolume"), 90);
  EXPECT_EQ(file.GetInt("QualityPreset"), 3);
  EXPECT_EQ(file.GetInt("Fullscreen"), 1);
  EXPECT_EQ(file.GetInt("WindowWidth"), 1600);
  EXPECT_EQ(file.GetInt("WindowHeight"), 900);

  // Escape closes the settings and nothing else: the exit dialog stays shut.
  Key(Key::Escape);
  EXPECT_FALSE(screen->IsShown());
  EXPECT_FALSE(engine->Scenes().ActiveScene().FindByPath("Canvas/ExitDialogue")->ActiveSelf());

  // A new start of the game reads the same file.
  Stop();
  testing::FreshGame::NewProcess();
  Preferences::Reload();
  Start();
  Click("Canvas/SettingsButton");
  EXPECT_EQ(screen->Value("Music volume"), "60");
  EXPECT_EQ(screen->Value("Effects volume"), "90");
  EXPECT_EQ(screen->Value("Quality"), "High");
  EXPECT_EQ(screen->Value("Display"), "Fullscreen");
  EXPECT_EQ(screen->Value("Window size"), "1600 x 900");
}

TEST_F(SettingsTest, VolumesStopAtTheirEnds) {
  Start();
  for (int i = 0; i < 15; ++i) screen->Step("Effects volume", 1);
  EXPECT_EQ(GameSettings::EffectsVolume(), 100);
  for (int i = 0; i < 15; ++i) screen->Step("Music volume", -1);
  EXPECT_EQ(GameSettings::MusicVolume(), 0);
}

}  // namespace
}  // namespace airtime
