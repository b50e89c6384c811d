/*
 * Runs the splash screen through the engine: it prepares the game and save data when the scene
 * starts, then asks for the banner and moves to the main menu once its wait is over. The fixture's
 * tests use a small scene built in code, while the last one loads the real scene file. What the
 * splash does depends on global state such as `GameManager`, `SaveData` and the time scale, so
 * tests set these before loading the scene.
 */
#include <filesystem>
#include <memory>

#include "ads/admob_ads_controller.h"
#include "app/game_types.h"
#include "persistence/quon_save_load.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/ui/text.h"
#include "platform/scene/json_scene_source.h"
#include "platform/services/application.h"
#include "state/quon_splash_screen.h"
#include "tests/state/state_fixture.h"

namespace airtime::testing {
namespace {

class SplashScreenTest : public StateTest {
 protected:
  SplashScreenTest() {
    AddScene("SplashScreen", [](Scene& scene) {
      auto* splash = scene.CreateObject("Splash")->AddComponent<Quon_SplashScreen>();
      splash->NextScene = Scenes::MainMenu;
      splash->WaitTime = 2;
    });
    AddScene("MainMenu", [](Scene&) {});
  }

  // Runs frames until `seconds` of game time have passed.
  void RunGameSeconds(double seconds) {
    // Stops on the first frame at or past the target, so it can overshoot by part of a frame. The
    // waits below keep 0.1 seconds clear of the 2 second mark for this.
    double until = Time::GameTime() + seconds;
    while (Time::GameTime() < until) engine->RunFrame();
  }

  bool BannerRequested() { return AdmobAdsController::Instance()->bannerView != nullptr; }

  // Held as a member, so the network counts as reachable for the whole test, starting before the
  // constructor body adds the scenes.
  ScopedApplicationSettings online{[] {
    ApplicationSettings s;
    s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    return s;
  }()};
};

// The checks sit on both sides of the 2 second wait: after about 1.9 seconds nothing has moved,
// and 0.2 seconds later, plus a frame for the scene change, the menu is active.
TEST_F(SplashScreenTest, AFreshInstallationCreatesTheSaveThenMovesOn) {
  LoadNow("SplashScreen");
  engine->RunFrame();

  EXPECT_TRUE(GameManager::Instance().Initialized);
  ASSERT_TRUE(SaveData::Instance);
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "New Game Creation Successful --> " + SavePath()));

  RunGameSeconds(1.9);
  EXPECT_EQ(engine->Scenes().ActiveName(), "SplashScreen");
  EXPECT_FALSE(BannerRequested());
  RunGameSeconds(0.2);
  engine->RunFrame();
  EXPECT_TRUE(BannerRequested());
  EXPECT_EQ(engine->Scenes().ActiveName(), "MainMenu");
}

// No file at the save path shows that nothing was written, and the 30 coins show that the data in
// memory was not replaced.
TEST_F(SplashScreenTest, AfterAnEarlierInitialisationTheSaveFileIsNotTouched) {
  GameManager::Instance().Initialized = true;
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->Coins = 30;

  LoadNow("SplashScreen");
  RunGameSeconds(2.1);
  engine->RunFrame();

  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_EQ(SaveData::Instance->Coins, 30);
  EXPECT_FALSE(log->Contains("Game Load Successful"));
  EXPECT_FALSE(log->Contains("New Game Creation Successful"));
  EXPECT_TRUE(BannerRequested());
  EXPECT_EQ(engine->Scenes().ActiveName(), "MainMenu");
}

TEST_F(SplashScreenTest, APauseLeftByAnEarlierSceneIsLifted) {
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->sound_mute = true;
  Quon_SaveLoad::SaveProgress();
  // Dropped from memory after saving, so the muted setting checked below can only have come back
  // from the file.
  SaveData::Instance.reset();
  Time::SetTimeScale(0);
  AudioListener::SetPause(true);

  LoadNow("SplashScreen");
  engine->RunFrame();

  EXPECT_EQ(Time::TimeScale(), 1);
  // The pause is lifted although the loaded save says muted, and the saved setting itself stays as
  // it was.
  EXPECT_FALSE(AudioListener::Pause()) << "sound plays in the splash even when muted";
  EXPECT_TRUE(SaveData::Instance->sound_mute);
  RunGameSeconds(2.1);
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "MainMenu");
}

// The game's own splash scene file, built the way the game builds it.
TEST(SplashSceneFileTest, CarriesTheSplashControllerTheTitleAndALogo) {
  // Declared first, so the directory outlives the engine and the log capture.
  TempDir data;
  DataDirectory::SetPath(data.Path().string());
  ScopedLogCapture log;
  Engine engine;
  // Every type the game registers, so the file is read exactly as the game reads it.
  ComponentRegistry registry;
  RegisterGameTypes(registry, AIRTIME_ASSET_DIR);
  engine.Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
  engine.Scenes().SetBuildList({"SplashScreen", "MainMenu"});

  ASSERT_TRUE(engine.Scenes().LoadSceneNow("SplashScreen")) << (log->Entries().empty() ? "" : log->Entries()[0].text);
  auto* splash = engine.FindObjectOfType<Quon_SplashScreen>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->NextScene, Scenes::MainMenu);
  // Accepts 1.5 to 2.5 seconds, so the scene file's wait can be tuned a little without breaking
  // the test.
  EXPECT_NEAR(splash->WaitTime, 2.0f, 0.5f);
  ASSERT_NE(engine.Find("Title"), nullptr);
  EXPECT_EQ(engine.Find("Title")->GetComponent<Text>()->text, "AIRTIME");
  EXPECT_NE(engine.Find("Logo"), nullptr);
  // This test has no fixture, so it clears the global save, manager and data path itself;
  // otherwise they would leak into later tests in the same process.
  SaveData::Instance.reset();
  GameManager::ResetForTests();
  DataDirectory::SetPath("");
}

}  // namespace
}  // namespace airtime::testing
