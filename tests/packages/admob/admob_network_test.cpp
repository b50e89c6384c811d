/*
 * Exercises the test ad network through banners, interstitials and rewarded videos with chosen
 * fill rates, delays and show results. A test configures the network, hooks events, requests a
 * load and calls WaitIdle before it looks at the outcome, because events are raised on another
 * thread. Settings and statistics are shared by the whole process, so the fixture resets them
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "packages/admob/ad_network.h"
#include "packages/admob/banner_view.h"
#include "packages/admob/interstitial_ad.h"
#include "packages/admob/reward_based_video_ad.h"

namespace airtime::admob {
namespace {

class AdNetworkTest : public ::testing::Test {
 protected:
  AdNetworkTest() { Configure(1.0); }
  ~AdNetworkTest() override { AdNetwork::Reset(); }
  // A fill rate of 1.0 makes loads succeed and 0.0 makes them fail. With no load delay and no
  // showing time, one WaitIdle is enough to see a result. Reset goes first, so nothing from an
  // earlier configuration remains when the new settings go in.
  void Configure(double fill, ShowResult result = ShowResult::Finished, double loadDelay = 0) {
    TestAdSettings s;
    s.loadDelaySeconds = loadDelay;
    s.showSeconds = 0;
    s.fillRate = fill;
    s.failureMessage = "Test ad inventory empty";
    s.showResult = result;
    AdNetwork::Reset();
    AdNetwork::Configure(s);
  }
};

TEST_F(AdNetworkTest, RequestsCarryTheChildDirectedFlagOnlyWhenSet) {
  // Not set and set to false are different answers: the first is an empty optional, the second one
  // that holds false.
  EXPECT_FALSE(AdRequest::Builder().Build().ChildDirected().has_value());
  EXPECT_EQ(AdRequest::Builder().TagForChildDirectedTreatment(false).Build().ChildDirected(), false);
}

TEST_F(AdNetworkTest, EventsArriveOnTheNetworksThreadAfterTheLoad) {
  auto ad = InterstitialAd::Create("unit");
  std::atomic<bool> loaded{false};
  std::thread::id raisedOn;
  ad->OnAdLoaded.Add([&](const std::shared_ptr<InterstitialAd>& sender, const EventArgs&) {
    // The thread id is a plain variable, so it is written before the atomic flag; a test thread
    // that sees the flag set can then read the id without a race.
    raisedOn = std::this_thread::get_id();
    loaded = sender == ad;
  });
  ad->LoadAd(AdRequest::Builder().Build());
  AdNetwork::WaitIdle();
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_NE(raisedOn, std::this_thread::get_id());
}

TEST_F(AdNetworkTest, ALoadCompletesOnlyAfterTheConfiguredDelay) {
  Configure(1.0, ShowResult::Finished, 0.2);
  auto ad = InterstitialAd::Create("unit");
  ad->LoadAd(AdRequest::Builder().Build());
  // WaitIdle does not sit out a delay that is still running, so the ad is not loaded yet. The 300
  // ms sleep passes the 200 ms delay, and the second WaitIdle lets the load that is now due
  // finish.
  AdNetwork::WaitIdle();
  EXPECT_FALSE(ad->IsLoaded());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  AdNetwork::WaitIdle();
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, AnUnfilledLoadReportsTheFailureMessage) {
  Configure(0.0);
  auto banner = BannerView::Create("unit", AdSize::Banner(), AdPosition::Bottom);
  std::string message;
  banner->OnAdFailedToLoad.Add([&](auto, const AdFailedToLoadEventArgs& args) { message = args.Message; });
  banner->LoadAd(AdRequest::Builder().Build());
  AdNetwork::WaitIdle();
  EXPECT_EQ(message, "Test ad inventory empty");
  EXPECT_FALSE(banner->IsVisible());
}

TEST_F(AdNetworkTest, ABannerShowsOnceLoadedAndHidesShowsAndDestroys) {
  auto banner = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
  banner->LoadAd(AdRequest::Builder().Build());
  AdNetwork::WaitIdle();
  // Unlike the other two formats, a banner needs no Show call: the finished load makes it visible.
  EXPECT_TRUE(banner->IsVisible());
  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());
  banner->Show();
  EXPECT_TRUE(banner->IsVisible());
  banner->Destroy();
  EXPECT_FALSE(banner->IsVisible());
}

struct ShowCase {
  const char* name;
  ShowResult result;
  int rewards;
};

class RewardedShowTest : public AdNetworkTest, public ::testing::WithParamInterface<ShowCase> {};

// Closing is expected once for all three results, while a reward comes only with Finished. The
// counters are atomic because the handlers run on the network's thread.
TEST_P(RewardedShowTest, AShowingEndsByItselfWithTheConfiguredResult) {
  Configure(1.0, GetParam().result);
  auto video = RewardBasedVideoAd::Instance();
  std::atomic<int> rewards{0}, closes{0};
  video->OnAdRewarded.Add([&](auto, const Reward&) { ++rewards; });
  video->OnAdClosed.Add([&](auto, const EventArgs&) { ++closes; });
  video->LoadAd(AdRequest::Builder().Build(), "unit");
  AdNetwork::WaitIdle();
  video->Show();
  EXPECT_FALSE(video->IsLoaded());  // a showing uses the ad up
  AdNetwork::WaitIdle();
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(AdNetwork::Stats().rewardedShows, 1);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedShowTest,
                         ::testing::Values(ShowCase{"Finished", ShowResult::Finished, 1},
                                           ShowCase{"Skipped", ShowResult::Skipped, 0},
                                           ShowCase{"Failed", ShowResult::Failed, 0}),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, AnAdThatIsNotLoadedDoesNotShow) {
  auto ad = InterstitialAd::Create("unit");
  ad->Show();
  // Gives a wrongly queued showing time to be counted; without it the zero below could simply be
  // read too early.
  AdNetwork::WaitIdle();
  EXPECT_EQ(AdNetwork::Stats().interstitialShows, 0);
}

}  // namespace
}  // namespace airtime::admob
