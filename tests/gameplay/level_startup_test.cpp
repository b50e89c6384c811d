// Start-up and spawning of the level controller on the gameplay test scene.

#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/ui/canvas_group.h"
#include "state/game_manager.h"
#include "tests/gameplay/gameplay_fixture.h"

namespace airtime::testing {
namespace {

using LevelStartupTest = GameplayTest;

TEST_F(LevelStartupTest, OnlyTheChosenLevelsCourseSurvives) {
  StartLevel(3);
  engine->RunFrame();  // the destruction of the other courses takes effect at the end of a frame

  for (int n : {1, 2, 4, 5}) {
    EXPECT_EQ(Find("Courses/Level" + std::to_string(n)), nullptr) << "course " << n;
    EXPECT_EQ(Find("Spawns/Spawn" + std::to_string(n)), nullptr) << "spawn point " << n;
  }
  EXPECT_TRUE(Active("Courses/Level3"));
  EXPECT_NE(Find("Spawns/Spawn3"), nullptr);
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  EXPECT_EQ(Controller()->FinishCount, 1);
  EXPECT_TRUE(Active("Courses/Level3/Finish3_1"));
  EXPECT_FALSE(Active("Courses/Level3/Finish3_2"));
  EXPECT_EQ(TextOf("Canvas/InstructionText"), "Reach finish 1 of level 3");
  for (const char* panel :
       {"LevelComplete", "FinalComplete", "LevelFailed", "GameExit", "LoadingScreen", "PauseMenu", "HelpScreen"})
    EXPECT_FALSE(Active(std::string("Canvas/") + panel)) << panel;
  EXPECT_TRUE(HasEvent("gameplay_3_started", "3"));
}

TEST_F(LevelStartupTest, TheClockRunsOnlyOnTimedLevels) {
  StartLevel(4);
  EXPECT_TRUE(Active("Canvas/Timer"));
  EXPECT_TRUE(Controller()->isTimerEnabled);
  EXPECT_TRUE(Controller()->IsInvoking("GameTimer"));
  EXPECT_FLOAT_EQ(Controller()->LevelTime, 119);  // 2:00, less the first tick right after start
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "01:59");

  LoadNow("GamePlay");
  GameManager::Instance().CurrentLevel = 2;
  engine->RunFrame();
  EXPECT_FALSE(Active("Canvas/Timer"));
  EXPECT_FALSE(Controller()->IsInvoking("GameTimer"));
}

TEST_F(LevelStartupTest, TheChosenVehicleAndOnlyItsControlsAreActive) {
  StartLevel(1, 0);
  EXPECT_TRUE(Active("Vehicles/Car0"));
  EXPECT_FALSE(Active("Vehicles/Car1"));
  EXPECT_EQ(Controller()->PlayerMain.Get(), Find("Vehicles/Car0"));
  // Car 0 declares both kinds of controls: the canvas group wins, the object stays hidden.
  CanvasGroup* controls0 = Find("Canvas/Controls0")->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(controls0->alpha, 1);
  EXPECT_TRUE(controls0->interactable && controls0->blocksRaycasts);
  EXPECT_FALSE(Active("Canvas/Controls1"));
  // Normal mode leaves the vehicle where the scene put it.
  EXPECT_NEAR(Find("Vehicles/Car0")->GetTransform().Position().x, 0, 1e-4);

  Controller()->SwitchPlayer(1, true);
  EXPECT_FALSE(Active("Vehicles/Car0"));
  EXPECT_TRUE(Active("Vehicles/Car1"));
  EXPECT_TRUE(Active("Canvas/Controls1"));
  EXPECT_FLOAT_EQ(controls0->alpha, 0);
  EXPECT_FALSE(controls0->interactable || controls0->blocksRaycasts);
  EXPECT_EQ(Controller()->PlayerMain.Get(), Find("Vehicles/Car1"));

  // With isActive false the previous vehicle stays in the scene.
  GameManager::Instance().SwitchPlayer(0, false);
  EXPECT_TRUE(Active("Vehicles/Car0"));
  EXPECT_TRUE(Active("Vehicles/Car1"));
  EXPECT_EQ(Controller()->currentPlayer, 0);
}

TEST_F(LevelStartupTest, MegaRampModePutsTheVehicleOnTheLevelsSpawnPoint) {
  StartLevel(2, 1, 2);
  Vector3 at = Find("Vehicles/Car1")->GetTransform().Position();
  EXPECT_NEAR(at.x, 20, 1e-3);
  EXPECT_NEAR(at.y, 2, 1e-3);
  EXPECT_NEAR(at.z, -5, 1e-3);
  EXPECT_EQ(log->Count("Player->1 SetPlayerPosition"), 1);
}

TEST_F(LevelStartupTest, ItemsArePlacedOnTheirSpawnPoints) {
  StartLevel(1);
  const Transform& crate = Find("Props/Crate")->GetTransform();
  EXPECT_NEAR(crate.Position().x, 3, 1e-4);
  EXPECT_NEAR(crate.Position().z, 7, 1e-4);
  EXPECT_NEAR(EulerAngles(crate.Rotation()).y, 45, 1e-2);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Player->0 SetPlayerPosition"));
}

TEST_F(LevelStartupTest, ConfigurationFaultsAreReportedAndTheLevelGoesOn) {
  StartLevel(5);
  EXPECT_TRUE(
      log->Contains(LogLevel::Warning, "Please write insctruction for Level->5 Objective->1 in the inspector !"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "No Rewards have been defined in the inspector !"));
  EXPECT_TRUE(Active("Courses/Level5/Finish5_1"));
  EXPECT_TRUE(HasEvent("gameplay_5_started", "5"));
}

// Vehicle indices the scene has no slot for: one error each, no vehicle and no controls shown.
TEST_F(LevelStartupTest, AVehicleIndexOutsideTheListActivatesNoVehicle) {
  struct Case {
    int vehicle;
    const char* error;
  };
  for (const Case& c :
       {Case{4, "Player->4 has not been assigned in the inspector !"}, Case{-1, "-1 Index not found"}}) {
    SCOPED_TRACE(c.vehicle);
    log->Clear();
    StartLevel(1, c.vehicle);
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.error));
    EXPECT_FALSE(Active("Vehicles/Car0"));
    EXPECT_FALSE(Active("Vehicles/Car1"));
    EXPECT_FLOAT_EQ(Find("Canvas/Controls0")->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FALSE(Active("Canvas/Controls1"));
    EXPECT_FALSE(Controller()->PlayerMain);
  }
  log->Clear();
  Controller()->SwitchPlayer(7, true);
  EXPECT_EQ(log->Count("Player at index-> 7 does not exist !"), 1);
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_FALSE(Active("Vehicles/Car0"));
}

// A level number the scene holds no level for (no entry, or an empty one such as the padding between
// the two families) starts nothing: the player is taken back to the menu, not left in an empty
// world with a vehicle, a clock and controls.
TEST_F(LevelStartupTest, ALevelTheSceneDoesNotDefineLeadsBackToTheMenu) {
  for (int level : {0, -2, 6, 7}) {
    SCOPED_TRACE(level);
    log->Clear();
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.CurrentMode = 1;
    game.SessionStatus = 1;
    LoadNow("GamePlay");
    Controller()->Levels.resize(8);  // entries 6 to 8 are empty
    engine->RunFrame();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Level " + std::to_string(level) +
                                                   " does not exist: this scene defines levels 1-5; no level "
                                                   "started, back to MainMenu"));
    EXPECT_EQ(engine->Scenes().ActiveName(), "MainMenu") << "what the player is left with";
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_EQ(Find("Vehicles/Car0"), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    GameManager::Instance().TaskComplete();  // a late report finds no level controller and does nothing
    EXPECT_FALSE(log->Contains(LogLevel::Error, "OnLevelCheck"));
  }
  EXPECT_TRUE(AnalyticsEvents().empty());
}

TEST_F(LevelStartupTest, EnteredWithoutTheStartUpInitialisationItRunsItFirst) {
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->sound_mute = true;
  SaveData::Instance->Coins = 70;
  Quon_SaveLoad::SaveProgress();
  SaveData::Instance.reset();
  GameManager::Instance().Initialized = false;

  StartLevel(1);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  ASSERT_TRUE(SaveData::Instance);
  EXPECT_EQ(SaveData::Instance->Coins, 70);
  EXPECT_TRUE(AudioListener::Pause()) << "the saved mute setting applies";
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Game Load Successful"));
}

}  // namespace
}  // namespace airtime::testing
