/*
 * Checks the main menu controller in scenes built in code: the mute setting, save reset, ads,
 * steering choice, store link, analytics and the back key. EnterMenu loads the scene and runs a
 * frame, after which menu points at the new controller and the tests call its handlers directly.
 * Results are read from the shared state the menu works on, and SavedOnDisk tells whether a change
 * also reached the file.
 */
#include <filesystem>
#include <string>

#include "ads/quon_ads_manager.h"
#include "engagement/analytics_bridge.h"
#include "frontend/quon_level_selection.h"
#include "frontend/quon_main_menu.h"
#include "frontend/quon_player_selection.h"
#include "packages/admob/ad_network.h"
#include "packages/analytics/analytics_sdk.h"
#include "packages/analytics/event_file.h"
#include "packages/vehicle/mobile_steering.h"
#include "persistence/quon_save_load.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/input/input.h"
#include "state/game_manager.h"
#include "tests/frontend/frontend_fixture.h"

namespace airtime::testing {
namespace {

class MainMenuTest : public FrontendTest {
 protected:
  MainMenuTest() {
    // The builder runs on each load of the scene and points menu at the new controller, so a
    // pointer kept from before the load is stale.
    AddScene("MainMenu", [this](Scene& scene) { menu = BuildMenu(scene); });
    AddScene("LevelSelection", [](Scene& scene) { scene.CreateObject("Levels")->AddComponent<Quon_LevelSelection>(); });
    AddScene("PlayerSelection",
             [](Scene& scene) { scene.CreateObject("Vehicles")->AddComponent<Quon_PlayerSelection>(); });
  }

  Quon_MainMenu* BuildMenu(Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    auto* m = scene.CreateObject("Menu")->AddComponent<Quon_MainMenu>();
    // The help and exit panels are not hidden here, so that a test can see the menu hide them on
    // entry.
    m->HelpScreen = scene.CreateObject("Help", &canvas->GetTransform());
    m->ExitDialogue = scene.CreateObject("Exit", &canvas->GetTransform());
    m->sound_toggle = scene.CreateObject("Sound", &canvas->GetTransform())->AddComponent<Image>();
    m->coins = scene.CreateObject("Coins", &canvas->GetTransform())->AddComponent<Text>();
    m->on = spriteA;
    m->off = spriteB;
    return m;
  }

  void EnterMenu() {
    LoadNow("MainMenu");
    engine->RunFrame();
  }

  // The save file as written on disk, read into a fresh record.
  SaveData SavedOnDisk() {
    // LoadProgress fills whatever record Instance holds, so a blank one is swapped in for the
    // read. The local pointer keeps the live record alive meanwhile, and the result is copied out
    // before the live record goes back.
    auto live = SaveData::Instance;
    SaveData::Instance = std::make_shared<SaveData>();
    Quon_SaveLoad::LoadProgress();
    SaveData copy = *SaveData::Instance;
    SaveData::Instance = live;
    return copy;
  }

  Quon_MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, EnteringUnmutesAndSavesAndHidesThePanels) {
  UseSave(1, 1, 120).sound_mute = true;
  // The muted flag is put in the file first, so reading false from disk later proves that entering
  // the menu wrote the save again.
  Quon_SaveLoad::SaveProgress();
  AudioListener::SetPause(true);
  EnterMenu();
  EXPECT_FALSE(SaveData::Instance->sound_mute);
  EXPECT_FALSE(SavedOnDisk().sound_mute);
  EXPECT_FALSE(AudioListener::Pause());
  EXPECT_EQ(menu->coins->text, "120");
  EXPECT_FALSE(menu->HelpScreen->ActiveSelf());
  EXPECT_FALSE(menu->ExitDialogue->ActiveSelf());
}

// There is no UseSave here, so the game manager is still uninitialised and the menu has to load
// and create the save by itself.
TEST_F(MainMenuTest, AMenuEnteredWithoutTheSplashLoadsTheSaveFirst) {
  EnterMenu();
  EXPECT_TRUE(GameManager::Instance().Initialized);
  ASSERT_TRUE(SaveData::Instance);
  EXPECT_TRUE(std::filesystem::exists(dataDir.File("SavedGame.json")));
  EXPECT_EQ(menu->coins->text, "0");
}

TEST_F(MainMenuTest, ToggleFlipsFlagFileImageAndPause) {
  UseSave();
  EnterMenu();
  // Entering leaves the sound on, so the first toggle mutes and the second unmutes. The "on"
  // image, spriteA, is the one shown while muted.
  for (bool muted : {true, false}) {
    menu->toggle_sound();
    EXPECT_EQ(SaveData::Instance->sound_mute, muted);
    EXPECT_EQ(SavedOnDisk().sound_mute, muted);
    EXPECT_EQ(menu->sound_toggle->sprite, muted ? spriteA : spriteB);
    EXPECT_EQ(AudioListener::Pause(), muted);
  }
}

TEST_F(MainMenuTest, TheMuteHoldsInLaterScenesUntilTheMenuIsEnteredAgain) {
  UseSave();
  EnterMenu();
  menu->toggle_sound();
  for (const char* scene : {"PlayerSelection", "LevelSelection"}) {
    // The pause is lifted by hand before each load, so a paused listener afterwards shows that the
    // new scene applied the saved mute itself.
    AudioListener::SetPause(false);
    LoadNow(scene);
    engine->RunFrame();
    EXPECT_TRUE(AudioListener::Pause()) << scene;
  }
  EnterMenu();
  EXPECT_FALSE(AudioListener::Pause());
  EXPECT_FALSE(SaveData::Instance->sound_mute);
}

TEST_F(MainMenuTest, ResetWritesAFreshSaveAndTheCoinLabelShowsItsBalance) {
  for (bool fileThere : {false, true}) {
    SCOPED_TRACE(fileThere ? "with a save file" : "without a save file");
    UseSave(5, 3, 250);
    SaveData::Instance->Players = PlayerList({{"A", false}});
    EnterMenu();
    // Entering the menu has already written the file, so the case without one has to delete it
    // after that and before the reset.
    if (!fileThere) std::filesystem::remove(dataDir.File("SavedGame.json"));
    // Drops messages from entering the menu; the empty text below then matches any error logged by
    // the reset.
    log->Clear();
    menu->ResetSaveData();
    EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
    SaveData fresh = SavedOnDisk();
    EXPECT_EQ(fresh.Level, 1);
    EXPECT_EQ(fresh.MegaRampLevel, 1);
    EXPECT_EQ(fresh.Coins, 0);
    EXPECT_TRUE(fresh.Players.empty());
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_EQ(menu->coins->text, "0") << "the label shows the balance the save now holds";
    engine->RunFrame();
    EXPECT_EQ(menu->coins->text, "0");
  }
}

TEST_F(MainMenuTest, TheFirstAdRequestOfTheProcessIsSkipped) {
  admob::TestAdSettings ads;
  ads.loadDelaySeconds = 0;
  // The settings have to be in place before the menu is entered, because its banner already
  // creates the network controller.
  admob::AdNetwork::Configure(ads);
  UseSave();
  EnterMenu();
  // The banner made the first network's controller, which loads an interstitial; let it arrive.
  engine->RunFrame();
  // The interstitial must have loaded before the first ShowAds, or a count of zero would not tell
  // a skipped ad from one that was not ready.
  admob::AdNetwork::WaitIdle();
  engine->RunFrames(2);
  menu->ShowAds();
  EXPECT_TRUE(Quon_AdsManager::MMAdsSkip);
  EXPECT_EQ(admob::AdNetwork::Stats().interstitialShows, 0);
  menu->ShowAds();
  EXPECT_EQ(admob::AdNetwork::Stats().interstitialShows, 1);
}

TEST_F(MainMenuTest, ControlTypeChoosesTheSteeringModeOrOnlyRecords) {
  UseSave();
  EnterMenu();
  struct Case {
    int type;
    MobileSteeringMode mode;
  };
  // Each case starts from the mode the last one left. Type 3 moves touch buttons to tilt, 2 moves
  // tilt to the wheel, and 1 moves the wheel back to touch buttons; for 4 and 0 the expected mode
  // equals the one already set.
  MobileSteering::SetMode(MobileSteeringMode::TouchButtons);
  for (Case c : {Case{3, MobileSteeringMode::Tilt}, Case{2, MobileSteeringMode::SteeringWheel},
                 Case{4, MobileSteeringMode::SteeringWheel}, Case{1, MobileSteeringMode::TouchButtons},
                 Case{0, MobileSteeringMode::TouchButtons}}) {
    menu->control_type(c.type);
    EXPECT_EQ(GameManager::Instance().control_type, c.type);
    EXPECT_EQ(MobileSteering::Mode(), c.mode) << "type " << c.type;
  }
}

TEST_F(MainMenuTest, RateOpensTheStorePageOfThisGame) {
  UseSave();
  EnterMenu();
  menu->ShowRateUs();
  ASSERT_EQ(launcher->launched.size(), 1u);
  EXPECT_NE(launcher->launched[0].find("details?id=" + Application::Identifier()), std::string::npos);
}

TEST_F(MainMenuTest, PlayLoadsTheNextSceneThenLogsTheEvent) {
  UseSave();
  EnterMenu();
  NewObject("Analytics")->AddComponent<AnalyticsBridge>();
  menu->PopupClosedMethod();
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Popup Closed -> Resume Game"));
  menu->PlayBtn();
  // Within the one call: the scene change requested, and the event after the menu's start event.
  EXPECT_TRUE(engine->Scenes().LoadPending());
  // The dependency check runs on its own time, so the test waits for it and then runs a frame
  // before it reads the event file.
  AnalyticsSdk::WaitForDependencyChecks();
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "PlayerSelection");
  std::vector<std::string> events;
  for (const AnalyticsRecord& record : ReadAnalyticsFile(AnalyticsSdk::EventFilePath()))
    if (record.kind == "event")
      events.push_back(record.name + " " + record.parameterName + "=" + record.parameterValue);
  // The whole list is compared, so a missing, extra or swapped event fails the test.
  EXPECT_EQ(events, (std::vector<std::string>{"main_menu_started main_menu_started=started",
                                              "main_menu_ended main_menu_ended=ended"}));
}

TEST_F(MainMenuTest, HoldingBackOpensTheExitDialogOnTheHandheldOnly) {
  InstallHeadlessPresent(*engine);
  UseSave();
  for (PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Handheld}) {
    SetPlatform(platform);
    EnterMenu();
    Input::State().FeedKey(Key::Escape, true);
    engine->RunFrame();
    EXPECT_EQ(menu->ExitDialogue->ActiveSelf(), platform == PlatformKind::Handheld);
    // Closing the dialog with the key still down shows that the menu reacts to the held state and
    // not only to the moment of the press.
    menu->ExitDialogue->SetActive(false);
    engine->RunFrame();  // still held: shown again
    EXPECT_EQ(menu->ExitDialogue->ActiveSelf(), platform == PlatformKind::Handheld);
    // Released before the next pass, so that the handheld run starts with the key up.
    Input::State().FeedKey(Key::Escape, false);
    engine->RunFrame();
  }
}

}  // namespace
}  // namespace airtime::testing
