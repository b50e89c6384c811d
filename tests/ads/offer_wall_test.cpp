/*
 * Plays rewarded videos from the offer panel on the simulated placement network, then reads two
 * results: the SessionAd flag on the shared GameManager and whether the panel is still active. The
 * fixture loads a small scene holding the placement controller, the panel and the wall, and
 * settles it so that the network is ready before a test begins. A showing reports back later than
 * the call that starts it, so tests run Settle or their own frame loop before checking. The icon
 * tests at the end read the recording launcher instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/admob_ads_controller.h"
#include "ads/custom_ads_manager.h"
#include "ads/placement_ads_controller.h"
#include "ads/quon_offer_wall.h"
#include "state/game_manager.h"
#include "tests/ads/ads_test_env.h"

namespace airtime::testing {
namespace {

class OfferWallTest : public AdsTest {
 protected:
  void SetUp() override {
    // GameManager outlives a single test, so a SessionAd left set by one test would let the next
    // pass without a reward.
    GameManager::ResetForTests();
    AddScene("Menu", [this](Scene& scene) {
      scene.CreateObject("Placement")->AddComponent<PlacementAdsController>();
      GameObject* panel = scene.CreateObject("OfferPanel");  // left active in the scene data
      wall = scene.CreateObject("Offers")->AddComponent<Quon_OfferWall>();
      wall->OfferWall = panel;
    });
    LoadNow("Menu");
    StartAndSettle();
    panel = wall->OfferWall;
  }
  void TearDown() override { GameManager::ResetForTests(); }

  // Filled in by the scene builder, so it is null until LoadNow has run. It points into the Menu
  // scene: do not use it once another scene is loaded.
  Quon_OfferWall* wall = nullptr;
  Ref<GameObject> panel;
};

TEST_F(OfferWallTest, ThePanelIsHiddenWhenItsSceneStarts) { EXPECT_FALSE(panel->ActiveSelf()); }

struct OfferCase {
  const char* name;
  bool ready;
  placement::ShowResult result;
  bool paidOut;
};

class OfferOutcomeTest : public OfferWallTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferOutcomeTest, ClosesAndRecordsTheOfferOnlyOnAPaidOutVideo) {
  const OfferCase& c = GetParam();
  // Dropping the network after the controller has started leaves no video to show, so this case
  // expects no payout although its result is Finished.
  if (!c.ready) placement::Monetization::Reset();
  SetPlacement(1.0, c.result);
  panel->SetActive(true);  // a scene control opens it
  wall->ShowRewardedVideo();
  Settle();
  EXPECT_EQ(GameManager::Instance().SessionAd, c.paidOut);
  EXPECT_EQ(panel->ActiveSelf(), !c.paidOut);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OfferOutcomeTest,
                         ::testing::Values(OfferCase{"Finished", true, placement::ShowResult::Finished, true},
                                           OfferCase{"Skipped", true, placement::ShowResult::Skipped, false},
                                           OfferCase{"Failed", true, placement::ShowResult::Failed, false},
                                           OfferCase{"NothingReady", false, placement::ShowResult::Finished, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(OfferWallTest, AfterACompletedOfferTheButtonAsksForAnotherVideo) {
  panel->SetActive(true);
  wall->ShowRewardedVideo();
  Settle();
  ASSERT_TRUE(GameManager::Instance().SessionAd);
  // The first payout hid the panel, so it is opened again. SessionAd is already true by now and
  // proves nothing about the second video; the count of two shows and the panel hiding again do.
  panel->SetActive(true);
  wall->ShowRewardedVideo();
  Settle();
  EXPECT_EQ(placement::Monetization::Stats().shows, 2);
  EXPECT_FALSE(panel->ActiveSelf());
}

// The reward can arrive after the player has left the scene: the offer still counts, nothing crashes.
TEST_F(OfferWallTest, ARewardAfterThePanelsSceneIsGoneStillCounts) {
  placement::TestAdSettings s = placement::Monetization::Settings();
  // The showing lasts long enough for the scene change below to happen before the reward.
  s.showSeconds = 0.05;
  s.showResult = placement::ShowResult::Finished;
  placement::Monetization::Configure(s);
  AddScene("Other", [](Scene&) {});
  wall->ShowRewardedVideo();
  LoadNow("Other");
  // At 1 ms of sleep a frame, 200 rounds give at least 200 ms, four times the 50 ms showing. The
  // loop ends as soon as the flag is set.
  for (int i = 0; i < 200 && !GameManager::Instance().SessionAd; ++i) {
    engine->RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(GameManager::Instance().SessionAd);
}

TEST_F(OfferWallTest, AnIconClickOpensTheStoreWebPageOfTheApp) {
  auto* icons = NewObject("Icons")->AddComponent<CustomAdsManager>();
  icons->OnIconClick("com.example.racer");
  ASSERT_EQ(launcher->launched.size(), 1u);
  const std::string& url = launcher->launched[0];
  EXPECT_EQ(url, "https://" + Application::Settings().storeHost + "/store/apps/details?id=com.example.racer");
  EXPECT_TRUE(url.ends_with("?id=com.example.racer"));
}

TEST_F(OfferWallTest, AnIconIdThatWouldBendTheAddressIsRefused) {
  auto* icons = NewObject("Icons")->AddComponent<CustomAdsManager>();
  icons->OnIconClick("x; rm -rf ~");
  EXPECT_TRUE(launcher->launched.empty());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Refused to open URL"));
}

}  // namespace
}  // namespace airtime::testing
