/*
 * Follows the rating popup from counted events to the player's answer. Show opens it only when
 * enough events are counted, a day has passed since the last showing and the player has not
 * settled the matter; counters and answers live in the preferences. The tests move a clock of
 * their own, record launched links, and press the dialog's buttons or let it close by itself.
 * RatePopup is static, so the fixture sets up its clock, launcher and storage and takes them away
 * again.
 */
#include "packages/ratepopup/rate_popup.h"

#include <gtest/gtest.h>

#include "packages/ratepopup/rate_popup_dialog.h"
#include "platform/present/ui/button.h"
#include "platform/services/application.h"
#include "platform/services/url_launcher.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

class RatePopupTest : public testing::EngineTest {
 protected:
  RatePopupTest() : settings(ApplicationSettings{}) {
    DataDirectory::SetPath(dataDir.Path().string());
    // Must follow the change of directory, so that the preferences are read from this test's own
    // directory and not kept from an earlier one.
    Preferences::Reload();
    RatePopup::Configure({});
    // Reads the member at every call, so a test moves time just by changing now. It captures the
    // fixture, so the destructor has to remove it.
    RatePopup::SetClock([this] { return now; });
    SetUrlLauncher(launcher);
    AddScene("MainMenu", [](Scene&) {});
    AddScene("GamePlay", [](Scene&) {});
    LoadNow("MainMenu");
  }
  ~RatePopupTest() override {
    // The engine goes first, while the clock, the launcher and the data directory are still in
    // place for anything its teardown runs.
    engine.reset();
    RatePopup::SetClock(nullptr);
    SetUrlLauncher(nullptr);
    DataDirectory::SetPath("");
  }

  // Returns whether the popup opened. Events counted before a refused Show are kept, so repeated
  // calls add up.
  bool CountAndShow(int events = 1) {
    for (int i = 0; i < events; ++i) RatePopup::CountCustomEvent();
    return RatePopup::Show([this] { ++closed; });
  }
  RatePopupDialog* Dialog() { return engine->FindObjectOfType<RatePopupDialog>(); }
  // Answers the open popup through its button, as a player would.
  void Press(RatePopupChoice choice) {
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Dialog()->ChoiceButton(static_cast<int>(choice))->Press());
    // The dialog is removed in the frame after the press, so tests can look for its absence
    // straight away.
    engine->RunFrame();
  }

  ScopedApplicationSettings settings;
  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
  int64_t now = 1'700'000'000;
  int closed = 0;
};

TEST_F(RatePopupTest, OpensFromTheThirdCountedEvent) {
  for (int count = 1; count <= 2; ++count) {
    EXPECT_FALSE(CountAndShow()) << count;
    EXPECT_EQ(RatePopup::CustomEventCount(), count);
  }
  EXPECT_TRUE(CountAndShow());
  EXPECT_TRUE(RatePopup::IsOpen());
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_EQ(RatePopup::CustomEventCount(), 0) << "counting starts again after a showing";
  EXPECT_FALSE(RatePopup::Show([] {})) << "one popup at a time";
  EXPECT_EQ(closed, 0);
}

TEST_F(RatePopupTest, NoMoreThanOnceADay) {
  ASSERT_TRUE(CountAndShow(3));
  Press(RatePopupChoice::Later);
  EXPECT_EQ(closed, 1);

  // One minute short of a day, 86,340 s, is refused however many events are counted. The next 60 s
  // reach exactly 86,400 s, which is enough, and the five events from the refused attempt still
  // count.
  now += kDay - 60;
  EXPECT_FALSE(CountAndShow(5));
  now += 60;
  EXPECT_TRUE(RatePopup::Show([] {}));
}

TEST_F(RatePopupTest, ClockSetBackWaitsAFullDay) {
  ASSERT_TRUE(CountAndShow(3));
  Press(RatePopupChoice::Later);
  // The last showing now lies 30 days in the future; a negative elapsed time must not pass for a
  // day gone by.
  now -= 30 * kDay;
  EXPECT_FALSE(CountAndShow(3));
}

TEST_F(RatePopupTest, RateAndNeverEndItForGood) {
  struct Case {
    RatePopupChoice choice;
    bool offeredAgain;
    size_t storeOpened;
  } cases[] = {
      {RatePopupChoice::Later, true, 0},
      {RatePopupChoice::Rate, false, 1},
      {RatePopupChoice::Never, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    // Clears the answer and the time of the last showing, as the cases share one fixture and "for
    // good" would otherwise block the next.
    Preferences::DeleteAll();
    launcher->launched.clear();
    closed = 0;
    ASSERT_TRUE(CountAndShow(3));
    Press(c.choice);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(RatePopup::IsOpen());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(launcher->launched.size(), c.storeOpened);
    // A week and ten events satisfy both other conditions, so only a final answer can still refuse
    // the popup.
    now += 7 * kDay;
    EXPECT_EQ(CountAndShow(10), c.offeredAgain);
    // After Later the popup has opened again; it is closed here so that the next case does not
    // start with one open.
    if (RatePopup::IsOpen()) RatePopup::Choose(RatePopupChoice::Later);
    engine->RunFrame();
  }
}

TEST_F(RatePopupTest, RateOpensThisGamesStorePage) {
  ASSERT_TRUE(CountAndShow(3));
  Press(RatePopupChoice::Rate);
  // Without a store application the store link becomes the store's web page.
  ASSERT_EQ(launcher->launched.size(), 1u);
  EXPECT_EQ(launcher->launched[0], "https://play.google.com/store/apps/details?id=com.airtime.stunts");
}

TEST_F(RatePopupTest, HeadlessPopupClosesItselfInRealTime) {
  ASSERT_TRUE(CountAndShow(3));
  Time::SetTimeScale(0);  // a finished level freezes the game; the popup still closes
  engine->RunFrames(24);  // 0.4 s
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(RatePopup::IsOpen());
  // Now 36 frames, or 0.6 s, so the popup closes by itself somewhere between 0.4 s and 0.6 s. The
  // 60 frames after that show that the callback does not run twice.
  engine->RunFrames(12);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(RatePopup::IsOpen());
  engine->RunFrames(60);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Preferences::GetInt(RatePopup::kDoneKey), 0) << "dismissed, not answered";
}

TEST_F(RatePopupTest, CountersAreSavedInThePreferencesFile) {
  CountAndShow(2);
  // Drops the values in memory and reads the file again, so a count of 2 proves that it was saved.
  // One more event then makes the three that open the popup.
  Preferences::Reload();
  EXPECT_EQ(RatePopup::CustomEventCount(), 2);
  EXPECT_TRUE(CountAndShow());
  Press(RatePopupChoice::Never);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt(RatePopup::kDoneKey), 1);
  // The time of the showing is stored in whole minutes, not seconds.
  EXPECT_EQ(Preferences::GetInt(RatePopup::kLastShownKey), now / 60);
}

TEST_F(RatePopupTest, SceneUnloadDropsThePopupWithoutCallback) {
  ASSERT_TRUE(CountAndShow(3));
  engine->Scenes().LoadScene("GamePlay");
  // Longer than the popup needs to close by itself, so a timer surviving the unload would have
  // raised closed.
  engine->RunFrames(60);
  EXPECT_FALSE(RatePopup::IsOpen());
  EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace airtime
