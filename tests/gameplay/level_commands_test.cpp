// The player's in-level commands on the gameplay test scene.

#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/ui/button.h"
#include "state/game_manager.h"
#include "tests/gameplay/gameplay_fixture.h"

namespace airtime::testing {
namespace {

using LevelCommandsTest = GameplayTest;

// Pausing itself shows an interstitial, hence the count one higher before any frame has run.
TEST_F(LevelCommandsTest, PauseAndResumeSetTheTimeScaleAndTheAudioPause) {
  StartLevel(3);
  int shows = InterstitialShows();
  Controller()->PauseGame();
  EXPECT_EQ(InterstitialShows(), shows + 1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(AudioListener::Pause());
  // Frames are counted here because RunGameSeconds returns at once when the time scale is 0.
  engine->RunFrames(300);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "01:29");

  Controller()->ResumeGame();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(AudioListener::Pause());
}

TEST_F(LevelCommandsTest, PausingDuringTheEndDelayHoldsThePanelBack) {
  StartLevel(1);
  GameManager::Instance().TaskComplete();
  RunGameSeconds(1);
  Controller()->PauseGame();
  engine->RunFrames(600);
  EXPECT_FALSE(Active("Canvas/LevelComplete"));
  Controller()->ResumeGame();
  RunGameSeconds(2.1);
  EXPECT_TRUE(Active("Canvas/LevelComplete"));
}

TEST_F(LevelCommandsTest, ShowAdsRequestsAnInterstitial) {
  StartLevel(1);
  int shows = InterstitialShows();
  Controller()->ShowAds();
  EXPECT_EQ(InterstitialShows(), shows + 1);
}

// All five revives are spent first, so the later count of five shows a refill and the enabled
// button a rebuilt scene.
TEST_F(LevelCommandsTest, RetryReloadsTheSceneByBuildIndexWithFiveRevives) {
  StartLevel(2);
  Button* revive = Find("Canvas/ReviveButton")->GetComponent<Button>();
  for (int i = 0; i < 5; ++i) revive->Press();
  EXPECT_EQ(GameManager::Instance().RevivesLeft(), 0);
  EXPECT_FALSE(revive->interactable);

  Controller()->RetryLevel();
  EXPECT_TRUE(Active("Canvas/LoadingScreen"));
  EXPECT_EQ(GameManager::Instance().RevivesLeft(), 5);
  // The load has not happened yet at this point, so this is still the old scene's controller; a
  // different pointer two frames later proves the reload.
  Quon_GameController* old = Controller();
  engine->RunFrames(2);
  EXPECT_NE(Controller(), old);
  EXPECT_EQ(engine->Scenes().ActiveBuildIndex(), 1);
  EXPECT_EQ(Controller()->currentLevel, 2);
  EXPECT_TRUE(Find("Canvas/ReviveButton")->GetComponent<Button>()->interactable);
}

// Level 5 is both the last playable level and the last one the scene defines, so the test checks
// the two limits one after the other.
TEST_F(LevelCommandsTest, NextLevelStartsTheFollowingLevelExceptAfterTheLastPlayable) {
  StartLevel(4);
  Controller()->NextLevel();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
  EXPECT_TRUE(Active("Canvas/LoadingScreen"));
  engine->RunFrames(2);
  EXPECT_EQ(Controller()->currentLevel, 5);
  EXPECT_TRUE(Active("Courses/Level5"));

  Quon_GameController* last = Controller();
  Controller()->NextLevel();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
  EXPECT_FALSE(Active("Canvas/LoadingScreen"));
  engine->RunFrames(2);
  EXPECT_EQ(Controller(), last) << "no scene load";

  // With PlayableLevels past the scene's last level, the scene's own end stops Next all the same.
  Controller()->PlayableLevels = 9;
  // Nine playable levels would allow level 6, but the scene has no entry for it, so the call warns
  // and changes nothing.
  Controller()->NextLevel();
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "NextLevel: this scene defines no level 6; staying on level 5"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
  EXPECT_FALSE(Active("Canvas/LoadingScreen"));
  engine->RunFrames(2);
  EXPECT_EQ(Controller(), last) << "no scene load";
}

TEST_F(LevelCommandsTest, MainMenuLoadsThePreviousSceneWithFiveRevives) {
  StartLevel(1);
  // Uses up one revive, so that the five expected below show a reset and not just the starting
  // value.
  GameManager::Instance().check_revive_chance({0, 1, 0}, {1, 0, 0, 0}, Find("Vehicles/Car0"));
  Controller()->MainMenu();
  EXPECT_TRUE(Active("Canvas/LoadingScreen"));
  EXPECT_EQ(GameManager::Instance().RevivesLeft(), 5);
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "MainMenu");
}

TEST_F(LevelCommandsTest, ReviveGoesThroughTheActivePlayerVehicle) {
  StartLevel(1, 1);
  // Moved well away from the checkpoint, so the position checked below can only come from the
  // revive.
  Find("Vehicles/Car1")->GetTransform().SetPosition({40, -30, 12});
  Controller()->Revive();
  Vector3 at = Find("Vehicles/Car1")->GetTransform().Position();
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.y, 1.1, 1e-4);
  EXPECT_NEAR(at.z, 3.5, 1e-4);
  // One revive is gone here. In the loop that follows, four calls use up the rest and the fifth,
  // the sixth in all, loses the level.
  EXPECT_EQ(GameManager::Instance().RevivesLeft(), 4);

  // Five put-backs in all, then the sixth loses the level with reason 0.
  for (int i = 0; i < 5; ++i) Controller()->Revive();
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
  EXPECT_EQ(TextOf("Canvas/LevelFailed/ReasonObject/ReasonText"), "You crashed");
}

TEST_F(LevelCommandsTest, ReviveWithoutAVehicleReportsOneError) {
  // No car has index 9, so the level starts without an active player vehicle.
  StartLevel(1, 9);
  // Drops what the level start logged, so the count of one covers Revive alone.
  log->Clear();
  Controller()->Revive();
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Revive: no active player vehicle in this scene; nothing done"));
}

}  // namespace
}  // namespace airtime::testing
