/*
 * Runs the placement controller against the simulated network, from its start to the outcome of a
 * showing. SetUp only registers the Boot scene; each test first sets reachability, fill rate,
 * result or content kind, then loads the scene and settles it, because the controller contacts the
 * network when it starts. Outcomes are read from the network's counters, the captured log and a
 * counting callback, after a further Settle.
 */
#include "ads/placement_ads_controller.h"

#include <gtest/gtest.h>

#include "tests/ads/ads_test_env.h"

namespace airtime::testing {
namespace {

class PlacementAdsControllerTest : public AdsTest {
 protected:
  void SetUp() override {
    AddScene("Boot", [](Scene& scene) {
      auto* c = scene.CreateObject("Placement")->AddComponent<PlacementAdsController>();
      // Set while the scene is being built, before the first frame starts the component, so
      // initialisation sees these values.
      c->gameId = "1234567";
      c->isTestMode = false;
    });
  }
  // Call this only after Boot is loaded, since loading it creates the controller.
  PlacementAdsController& Controller() { return *PlacementAdsController::Instance(); }
};

TEST_F(PlacementAdsControllerTest, InitialisesWithTheConfiguredIdAndDefaultPlacements) {
  LoadNow("Boot");
  StartAndSettle();
  EXPECT_TRUE(placement::Monetization::IsInitialized());
  EXPECT_EQ(placement::Monetization::GameId(), "1234567");
  EXPECT_FALSE(placement::Monetization::TestMode());
  EXPECT_EQ(Controller().interstitialPlacementId, "video");
  EXPECT_EQ(Controller().rewardedVideoPlacementId, "rewardedVideo");
  EXPECT_TRUE(Controller().IsInterstitialAvailable());
  EXPECT_TRUE(Controller().IsRewardedVideoAvailable());
}

TEST_F(PlacementAdsControllerTest, OfflineAtStartMeansNeverInitialised) {
  SetReachable(false);
  LoadNow("Boot");
  StartAndSettle();
  // The connection returns only after the controller has started. Ten more frames and still no
  // initialise call show that the start is the one chance: the controller does not retry.
  SetReachable(true);
  engine->RunFrames(10);
  Settle();
  EXPECT_FALSE(placement::Monetization::IsInitialized());
  EXPECT_EQ(placement::Monetization::Stats().initializeCalls, 0);
  EXPECT_FALSE(Controller().IsRewardedVideoAvailable());
}

struct OutcomeCase {
  const char* name;
  placement::ShowResult result;
  const char* line;
  // How often the reward callback must run: once for a finished video, otherwise not at all.
  int callbacks;
};

class PlacementOutcomeTest : public PlacementAdsControllerTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PlacementOutcomeTest, LogsTheOutcomeAndPaysOnlyAFinishedVideo) {
  const OutcomeCase& c = GetParam();
  SetPlacement(1.0, c.result);
  LoadNow("Boot");
  StartAndSettle();
  int calls = 0;
  Controller().ShowRewardedVideo([&] { ++calls; });
  Settle();
  EXPECT_EQ(log->Count(c.line), 1);
  // The outcome must also be the last entry, so a line logged after it fails the test.
  EXPECT_EQ(log->Entries().back().text, c.line);
  EXPECT_EQ(calls, c.callbacks);
}

INSTANTIATE_TEST_SUITE_P(
    Results, PlacementOutcomeTest,
    ::testing::Values(OutcomeCase{"Finished", placement::ShowResult::Finished, "Rewarded ad finished successfully", 1},
                      OutcomeCase{"Skipped", placement::ShowResult::Skipped, "Rewarded ad skipped by the user", 0},
                      OutcomeCase{"Failed", placement::ShowResult::Failed, "Rewarded ad failed to show", 0}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(PlacementAdsControllerTest, AShowWithoutCallbackRunsNoneEvenAfterAShowWithOne) {
  LoadNow("Boot");
  StartAndSettle();
  int calls = 0;
  Controller().ShowRewardedVideo([&] { ++calls; });
  Settle();
  ASSERT_EQ(calls, 1);
  // Without a second video ready, the next show would do nothing and the unchanged count would
  // prove nothing.
  ASSERT_TRUE(Controller().IsRewardedVideoAvailable());
  Controller().ShowRewardedVideo();
  Settle();
  EXPECT_EQ(calls, 1);
  // Two finished lines but one callback: the second video did complete, and the first show's
  // callback was not kept for it.
  EXPECT_EQ(log->Count("Rewarded ad finished successfully"), 2);
}

TEST_F(PlacementAdsControllerTest, NotReadyChangesNothingAndTheCallbackNeverRuns) {
  // A fill rate of zero means no load succeeds, so the controller starts with nothing to show.
  SetPlacement(0.0);
  LoadNow("Boot");
  StartAndSettle();
  int calls = 0;
  // The two callbacks add different amounts, so a wrong total tells which ran: 100 for this one, 1
  // for the one passed to the show.
  Controller().onRewarded = [&] { calls += 100; };
  Controller().ShowRewardedVideo([&] { ++calls; });
  Settle();
  ASSERT_TRUE(Controller().onRewarded);
  EXPECT_EQ(placement::Monetization::Stats().shows, 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(PlacementAdsControllerTest, PromotionContentIsNotShownAsAnAd) {
  placement::TestAdSettings s = placement::Monetization::Settings();
  s.placements["video"] = placement::PlacementKind::Promo;
  placement::Monetization::Configure(s);
  LoadNow("Boot");
  StartAndSettle();
  // The promotion does count as available, so the zero shows below come from its kind and not from
  // missing content.
  ASSERT_TRUE(Controller().IsInterstitialAvailable());
  Controller().ShowInterstitial();
  Settle();
  EXPECT_EQ(placement::Monetization::Stats().shows, 0);
}

TEST_F(PlacementAdsControllerTest, InterstitialShowsSilently) {
  LoadNow("Boot");
  StartAndSettle();
  // Drops the lines logged during start, so the empty log at the end speaks for the interstitial
  // alone.
  log->Clear();
  Controller().ShowInterstitial();
  Settle();
  EXPECT_EQ(placement::Monetization::Stats().shows, 1);
  EXPECT_TRUE(log->Entries().empty());
}

}  // namespace
}  // namespace airtime::testing
