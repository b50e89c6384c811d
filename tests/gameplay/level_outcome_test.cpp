// The level clock, objectives, win and loss, rewards and unlocking on the gameplay test scene.

#include "ads/placement_ads_controller.h"
#include "packages/placement/monetization.h"
#include "packages/ratepopup/rate_popup.h"
#include "persistence/save_data.h"
#include "platform/core/time.h"
#include "platform/present/ui/image.h"
#include "state/game_manager.h"
#include "tests/gameplay/gameplay_fixture.h"

namespace airtime::testing {
namespace {

// Adds a save record to the fixture, whose constructor leaves SaveData::Instance empty, and
// shortcuts for ending a level and reading its outcome.
class LevelOutcomeTest : public GameplayTest {
 protected:
  // A save record as the menus leave it, then the level started.
  void Play(int level, int savedLevel, int coins = 100, int mode = 1, int megaRampLevel = 1) {
    // The flag and the record are set before StartLevel, so the scene finds them when it loads.
    // Replacing the record on each call lets one test play several levels from a known state.
    GameManager::Instance().Initialized = true;
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Level = savedLevel;
    SaveData::Instance->MegaRampLevel = megaRampLevel;
    SaveData::Instance->Coins = coins;
    StartLevel(level, 0, mode);
  }
  // Relies on each report lowering Objectives, and does nothing when the count is already 0.
  void CompleteAll() {
    while (GameManager::Instance().Objectives > 0) GameManager::Instance().TaskComplete();
  }
  // Counts level 1 outcomes since the test began, because the analytics file keeps growing;
  // callers compare with an earlier count.
  int CountOutcomes() {
    int outcomes = 0;
    for (const AnalyticsRecord& e : AnalyticsEvents())
      if (e.name == "gameplay_1_completed" || e.name == "gameplay_1_failed") ++outcomes;
    return outcomes;
  }
  bool TimerRed() { return Find("Canvas/Timer/TimerText")->GetComponent<Text>()->color == Colors::Red; }
};

// Level 2 has two objectives. FinishCount names the current one and stays at 2 after the last
// report instead of moving past the end.
TEST_F(LevelOutcomeTest, EachReportShowsTheNextFinishPointUntilTheLastWins) {
  Play(2, 1);
  GameManager::Instance().TaskComplete();
  EXPECT_FALSE(Active("Courses/Level2/Finish2_1"));
  EXPECT_TRUE(Active("Courses/Level2/Finish2_2"));
  EXPECT_EQ(TextOf("Canvas/InstructionText"), "Reach finish 2 of level 2");
  EXPECT_EQ(Controller()->FinishCount, 2);
  EXPECT_FALSE(Controller()->LevelEnded());

  GameManager::Instance().TaskComplete();
  EXPECT_FALSE(Active("Courses/Level2/Finish2_2"));
  EXPECT_EQ(Controller()->FinishCount, 2);
  EXPECT_TRUE(Controller()->LevelEnded());
  EXPECT_FALSE(Active("Music/Loop1"));
  EXPECT_FALSE(Active("Music/Loop2"));
}

// Level 4's objective has no finish point to show, so five idle seconds must neither win nor lose
// the level; the report alone ends it.
TEST_F(LevelOutcomeTest, AnObjectiveWithoutAFinishPointWaitsForItsReport) {
  Play(4, 1);
  EXPECT_EQ(TextOf("Canvas/InstructionText"), "Reach finish 1 of level 4");
  RunGameSeconds(5);
  EXPECT_FALSE(Controller()->LevelEnded());
  GameManager::Instance().TaskComplete();
  EXPECT_TRUE(Controller()->LevelEnded());
  EXPECT_NE(GameManager::Instance().GameStatus, "Loose");
}

TEST_F(LevelOutcomeTest, TheClockCountsDownTurnsRedAndLosesAtZero) {
  Play(3, 1);
  double started = Time::GameTime();
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "01:29");
  EXPECT_FLOAT_EQ(Controller()->LevelTime, 89);

  // The clock moves in whole seconds: 73 ticks in 73.5 seconds take 89 down to 16. The next tick
  // gives 15, where the red text and the countdown sound begin.
  RunGameSeconds(73.5);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "00:16");
  EXPECT_FALSE(TimerRed());
  EXPECT_FALSE(Active("CountDownSound"));
  RunGameSeconds(1);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "00:15");
  EXPECT_TRUE(TimerRed());
  EXPECT_TRUE(Active("CountDownSound"));

  while (GameManager::Instance().GameStatus != "Loose" && Time::GameTime() - started < 100) engine->RunFrame();
  // The loss falls on the 89th tick, give or take one frame of a sixtieth of a second. The loop
  // above gives up after 100 seconds, so a clock that never ran out would fail here and not hang.
  EXPECT_NEAR(Time::GameTime() - started, 89, 1.0 / 60 + 1e-6);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "00:00");
  EXPECT_FALSE(Active("CountDownSound"));
  EXPECT_TRUE(Active("Canvas/LevelFailed/ReasonObject"));
  EXPECT_EQ(TextOf("Canvas/LevelFailed/ReasonObject/ReasonText"), "You crashed");  // reason 0
  // Ends early, when the lost level freezes game time, but by then the panel is up.
  RunGameSeconds(5);
  EXPECT_TRUE(Active("Canvas/LevelFailed"));
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "00:00") << "the clock stopped with the level";
}

TEST_F(LevelOutcomeTest, TheClockStandsStillWhilePausedAndAtTimeScaleZero) {
  Play(3, 1);
  RunGameSeconds(2);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "01:27");

  // PauseTimer holds the level clock while game time runs on, so ten game seconds really pass
  // here. The time scale further down stops game time itself.
  GameManager::Instance().PauseTimer();
  EXPECT_TRUE(Controller()->TimerPaused());
  RunGameSeconds(10);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "01:27");
  EXPECT_FLOAT_EQ(Controller()->LevelTime, 87);
  GameManager::Instance().ResumeTimer();
  RunGameSeconds(1);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "01:26");

  Time::SetTimeScale(0);
  engine->RunFrames(600);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "01:26");
  Time::SetTimeScale(1);
  RunGameSeconds(1);
  EXPECT_EQ(TextOf("Canvas/Timer/TimerText"), "01:25");
}

// The level played equals the saved level, which makes it the newest one, so the win both pays and
// unlocks. The level reward is 600 here and 400 for level 2.
TEST_F(LevelOutcomeTest, WinningTheNewestLevelPaysUnlocksAndEndsWithAnInterstitial) {
  Play(3, 3, 100);
  int rateEvents = RatePopup::CustomEventCount();
  int shows = InterstitialShows();
  CompleteAll();

  // The bonus is known only to lie between 10 and 199, so it is read from its label and used in
  // the sums below.
  int bonus = std::stoi(TextOf("Canvas/BonusReward"));
  EXPECT_GE(bonus, 10);
  EXPECT_LE(bonus, 199);
  EXPECT_EQ(TextOf("Canvas/LevelReward"), "600");
  EXPECT_EQ(TextOf("Canvas/TotalReward"), std::to_string(600 + bonus));
  EXPECT_EQ(SaveData::Instance->Coins, 100 + 600 + bonus);
  EXPECT_EQ(SaveData::Instance->Level, 4);
  EXPECT_EQ(saveCounter.saves, 2) << "once for the coins, once for the unlock";
  EXPECT_EQ(RatePopup::CustomEventCount(), rateEvents + 1);
  EXPECT_FALSE(Controller()->IsInvoking("GameTimer"));
  EXPECT_TRUE(Controller()->TimerPaused());

  // The panel is due at 3 seconds: still hidden at 2.9, shown at 3.1.
  RunGameSeconds(2.9);
  EXPECT_FALSE(Active("Canvas/LevelComplete"));
  RunGameSeconds(0.2);
  EXPECT_TRUE(Active("Canvas/LevelComplete"));
  EXPECT_FALSE(Active("Canvas/FinalComplete"));
  EXPECT_TRUE(HasEvent("gameplay_3_completed", "3"));

  // The freeze and the interstitial follow two seconds after the panel, at 5 seconds: not yet at
  // about 4.9, done at about 5.2.
  RunGameSeconds(1.8);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(InterstitialShows(), shows);
  RunGameSeconds(0.3);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
  EXPECT_EQ(InterstitialShows(), shows + 1);
  // The scene carries only the first network's controller, and its interstitial served the request.
  EXPECT_EQ(engine->FindObjectOfType<PlacementAdsController>(), nullptr);
  EXPECT_FALSE(placement::Monetization::IsInitialized());
}

TEST_F(LevelOutcomeTest, WinningAnOlderLevelPaysButUnlocksNothing) {
  Play(2, 5, 0);
  CompleteAll();
  // 400 for the level plus the smallest bonus of 10.
  EXPECT_GE(SaveData::Instance->Coins, 400 + 10);
  EXPECT_EQ(SaveData::Instance->Level, 5);
  // One save for the coins; with no unlock there is no second one.
  EXPECT_EQ(saveCounter.saves, 1);
}

TEST_F(LevelOutcomeTest, ARewardOnABalanceNearTheLimitStopsAtTheLimitInsteadOfWrapping) {
  // The win adds at least 410 to a balance 100 below the limit, so a plain int sum would overflow.
  Play(2, 5, INT32_MAX - 100);
  CompleteAll();
  EXPECT_EQ(SaveData::Instance->Coins, INT32_MAX);
}

TEST_F(LevelOutcomeTest, WinningTheLastPlayableLevelShowsTheFinalPanel) {
  Play(5, 5);
  CompleteAll();
  RunGameSeconds(3.1);
  EXPECT_TRUE(Active("Canvas/FinalComplete"));
  EXPECT_FALSE(Active("Canvas/LevelComplete"));
  EXPECT_TRUE(HasEvent("gameplay_completed", "5"));
  // The last playable level logs its win under a name without the level number, in place of the
  // usual one.
  EXPECT_FALSE(HasEvent("gameplay_5_completed", "5"));
  EXPECT_EQ(SaveData::Instance->Level, 6) << "no upper limit";
}

// Mega-ramp level 36 is the scene's fifth course moved to the 36th entry.
TEST_F(LevelOutcomeTest, AMegaRampWinUnlocksOnlyTheNewestMegaRampLevel) {
  // A mega-ramp win unlocks when the saved mega-ramp level plus 35 equals the level played. For
  // level 36, a saved 1 gives 36 and moves on to 2, while a saved 3 gives 38 and stays.
  struct Case {
    int megaRampLevel;
    int after;
    bool inside;
  };
  for (const Case& c : {Case{1, 2, true}, Case{3, 3, false}}) {
    SCOPED_TRACE(c.megaRampLevel);
    // Without this, the first case's "inside Condition" line would still be found in the second.
    log->Clear();
    GameManager::Instance().Initialized = true;
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->MegaRampLevel = c.megaRampLevel;
    // Set equal to the level played, so a win wrongly credited to the normal counter would move it
    // to 37.
    SaveData::Instance->Level = 36;
    GameManager::Instance().CurrentMode = 2;
    GameManager::Instance().CurrentLevel = 36;
    GameManager::Instance().SessionStatus = 1;
    // Loads the scene directly, not through StartLevel, because the level list has to be changed
    // after the load and before the first frame.
    LoadNow("GamePlay");
    // Growing the list to 36 adds empty entries after the fifth; the swap then puts the fifth
    // course at index 35, which is level 36.
    Controller()->Levels.resize(36);
    std::swap(Controller()->Levels[4], Controller()->Levels[35]);
    engine->RunFrame();

    CompleteAll();
    EXPECT_TRUE(
        log->Contains(LogLevel::Info, "here is the condition statement  36__" + std::to_string(c.megaRampLevel + 35)));
    EXPECT_EQ(log->Contains(LogLevel::Info, "inside Condition"), c.inside);
    EXPECT_EQ(SaveData::Instance->MegaRampLevel, c.after);
    EXPECT_EQ(SaveData::Instance->Level, 36) << "the normal counter is left alone";
  }
}

TEST_F(LevelOutcomeTest, ALossShowsItsReasonAfterTheDelay) {
  Play(1, 1);
  int shows = InterstitialShows();
  GameManager::Instance().GameLoose(1);
  // The reason is filled in at once, while the panel that holds it stays hidden until the delay is
  // over.
  EXPECT_TRUE(Active("Canvas/LevelFailed/ReasonObject"));
  EXPECT_EQ(TextOf("Canvas/LevelFailed/ReasonObject/ReasonText"), "Out of fuel");
  EXPECT_EQ(Find("Canvas/LevelFailed/ReasonObject/Logo")->GetComponent<Image>()->sprite->Path(), "Icons/Clock");
  EXPECT_FALSE(Active("Music/Loop1"));
  EXPECT_EQ(saveCounter.saves, 0);

  // The panel is due 1.5 seconds after the loss, sooner than after a win; the freeze and the
  // interstitial come two seconds later.
  RunGameSeconds(1.4);
  EXPECT_FALSE(Active("Canvas/LevelFailed"));
  RunGameSeconds(0.2);
  EXPECT_TRUE(Active("Canvas/LevelFailed"));
  EXPECT_TRUE(HasEvent("gameplay_1_failed", "1"));
  RunGameSeconds(2.1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
  EXPECT_EQ(InterstitialShows(), shows + 1);
  EXPECT_EQ(SaveData::Instance->Level, 1);
}

// An index without a reason leaves the reason object hidden and logs an error, but the failed
// panel must still appear.
TEST_F(LevelOutcomeTest, AnUnknownReasonIsReportedAndTheLossGoesOn) {
  Play(1, 1);
  GameManager::Instance().GameLoose(5);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Game over reason for index 5 does not exist !"));
  EXPECT_FALSE(Active("Canvas/LevelFailed/ReasonObject"));
  RunGameSeconds(1.6);
  EXPECT_TRUE(Active("Canvas/LevelFailed"));
}

// Once the level has ended, later reports change nothing: one reward, one routine, one rate prompt.
TEST_F(LevelOutcomeTest, ReportsAfterTheLevelHasEndedAreIgnored) {
  enum class First { Win, Loss };
  enum class Late { Win, Loss };
  struct Case {
    const char* name;
    First first;
    Late late;
  };
  for (const Case& c : {Case{"loss after win", First::Win, Late::Loss}, Case{"win after win", First::Win, Late::Win},
                        Case{"win after loss", First::Loss, Late::Win}}) {
    SCOPED_TRACE(c.name);
    // The fixture lives through all three cases, so the save counter is reset and the other counts
    // are taken afresh in each.
    saveCounter.saves = 0;
    Play(1, 1, 0);
    int rateEvents = RatePopup::CustomEventCount();
    int outcomesBefore = CountOutcomes();
    if (c.first == First::Win)
      GameManager::Instance().TaskComplete();
    else
      GameManager::Instance().GameLoose(0);
    // Taken after the first report, so the checks below show what the late one changed.
    int coins = SaveData::Instance->Coins;
    int saves = saveCounter.saves;

    if (c.late == Late::Loss)
      GameManager::Instance().GameLoose(0);
    else
      GameManager::Instance().TaskComplete();
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "OnLevelCheck: level 1 has already ended; report ignored"));
    EXPECT_EQ(SaveData::Instance->Coins, coins);
    EXPECT_EQ(saveCounter.saves, saves);
    // A win raises the rate prompt's count by one and a loss leaves it alone, whatever is reported
    // afterwards.
    EXPECT_EQ(RatePopup::CustomEventCount(), rateEvents + (c.first == First::Win ? 1 : 0));

    // Long enough for either outcome to finish: a win freezes the game at 5 seconds and a loss at
    // 3.5, where the wait stops.
    RunGameSeconds(5.5);
    bool won = c.first == First::Win;
    EXPECT_EQ(Active("Canvas/LevelComplete"), won);
    EXPECT_EQ(Active("Canvas/LevelFailed"), !won);
    EXPECT_EQ(SaveData::Instance->Level, won ? 2 : 1);
    // One more outcome event, not two, shows that the late report started no second end routine.
    EXPECT_EQ(CountOutcomes(), outcomesBefore + 1);
  }
}

}  // namespace
}  // namespace airtime::testing
