/*
 * Checks how the static ads facade picks one of two simulated networks for a request, and which
 * requests it drops. The table-driven tests start the controllers, take the counters, make one
 * call and compare, so loads made at start do not blur the result. Fill rates decide which network
 * has an ad and are set before the start, while the connection is cut just before the call.
 * Further tests cover banners, availability and the rule that a served request creates no
 * controller for the other network.
 */
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include "ads/admob_ads_controller.h"
#include "ads/placement_ads_controller.h"
#include "ads/quon_ads_manager.h"
#include "tests/ads/ads_test_env.h"

namespace airtime::testing {
namespace {

enum class Kind { Interstitial, Rewarded };

// One call to the facade and the shows it should cause. "First" is AdMob and "second" the
// placement network.
struct DispatchCase {
  const char* name;
  Kind kind;
  // An int, because the two kinds use different enums; the test casts it to the one that `kind`
  // selects.
  int priority;  // InterstitialAdPriority or RewardedVideoAdPriority, by value
  bool online;   // at the moment of the call; both networks loaded while online
  bool firstReady;
  bool secondReady;
  int firstShows;
  int secondShows;
};

// A boot scene carrying both network controllers, loaded but not yet started.
class TwoNetworksTest : public AdsTest {
 protected:
  void SetUp() override {
    AddScene("Boot", [](Scene& scene) {
      scene.CreateObject("Admob")->AddComponent<AdmobAdsController>();
      scene.CreateObject("Placement")->AddComponent<PlacementAdsController>();
    });
    // No frame runs here, which leaves a test the chance to set fill rates before the controllers
    // start.
    LoadNow("Boot");
  }
};

class DispatchTest : public TwoNetworksTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, ChoosesTheNetworkByPriorityReadinessAndReachability) {
  const DispatchCase& c = GetParam();
  SetAdmob(c.firstReady ? 1.0 : 0.0);
  SetPlacement(c.secondReady ? 1.0 : 0.0);
  StartAndSettle();
  // The first network does not load a rewarded video at start, so a case that wants one ready must
  // request it.
  if (c.kind == Kind::Rewarded && c.firstReady) {
    AdmobAdsController::Instance()->RequestRewardBasedVideo();
    Settle();
  }
  // Changed only after the loads are done, so in an offline case both ads are ready and the lost
  // connection alone must stop the call.
  SetReachable(c.online);
  const auto firstBefore = admob::AdNetwork::Stats();
  const auto secondBefore = placement::Monetization::Stats();
  int completions = 0;

  if (c.kind == Kind::Interstitial)
    Quon_AdsManager::ShowInterstitial(static_cast<InterstitialAdPriority>(c.priority));
  else
    Quon_AdsManager::ShowRewardedVideo(static_cast<RewardedVideoAdPriority>(c.priority), [&] { ++completions; });
  Settle();

  const auto first = admob::AdNetwork::Stats();
  const auto second = placement::Monetization::Stats();
  // The first network counts interstitial and rewarded shows apart, while the second has one
  // counter for both.
  int firstShows = c.kind == Kind::Interstitial ? first.interstitialShows - firstBefore.interstitialShows
                                                : first.rewardedShows - firstBefore.rewardedShows;
  EXPECT_EQ(firstShows, c.firstShows);
  EXPECT_EQ(second.shows - secondBefore.shows, c.secondShows);
  // A rewarded request completes once when a network shows it and not at all when it is dropped.
  // Interstitials take no callback, so 0 is expected.
  EXPECT_EQ(completions, c.kind == Kind::Rewarded ? c.firstShows + c.secondShows : 0);
  if (c.firstShows + c.secondShows == 0) {
    // A dropped request starts no load on either network.
    EXPECT_EQ(first.interstitialLoads, firstBefore.interstitialLoads);
    EXPECT_EQ(first.rewardedLoads, firstBefore.rewardedLoads);
    EXPECT_EQ(second.loads, secondBefore.loads);
  }
}

// These must equal the enumerator values in both priority enums, since the tests cast them without
// a check.
constexpr int kAdmob = 0, kPlacement = 1, kApplovin = 2, kFacebook = 3, kChartbost = 4;

// For interstitials the preferred network goes first and the other steps in when it has no ad, so
// InterAdmobOnlySecond expects 0 and 1. Rewarded requests do the same for kPlacement, but kAdmob
// shows nothing even with both ready. Other priorities and offline calls are dropped. Each name
// becomes part of a test name, so it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchTest,
    ::testing::Values(DispatchCase{"InterAdmobBothReady", Kind::Interstitial, kAdmob, true, true, true, 1, 0},
                      DispatchCase{"InterPlacementBothReady", Kind::Interstitial, kPlacement, true, true, true, 0, 1},
                      DispatchCase{"InterAdmobOnlySecond", Kind::Interstitial, kAdmob, true, false, true, 0, 1},
                      DispatchCase{"InterPlacementOnlyFirst", Kind::Interstitial, kPlacement, true, true, false, 1, 0},
                      DispatchCase{"InterAdmobNeither", Kind::Interstitial, kAdmob, true, false, false, 0, 0},
                      DispatchCase{"InterApplovin", Kind::Interstitial, kApplovin, true, true, true, 0, 0},
                      DispatchCase{"InterFacebook", Kind::Interstitial, kFacebook, true, true, true, 0, 0},
                      DispatchCase{"InterChartbost", Kind::Interstitial, kChartbost, true, true, true, 0, 0},
                      DispatchCase{"InterOffline", Kind::Interstitial, kAdmob, false, true, true, 0, 0},
                      DispatchCase{"RewardPlacementBothReady", Kind::Rewarded, kPlacement, true, true, true, 0, 1},
                      DispatchCase{"RewardPlacementOnlyFirst", Kind::Rewarded, kPlacement, true, true, false, 1, 0},
                      DispatchCase{"RewardPlacementNeither", Kind::Rewarded, kPlacement, true, false, false, 0, 0},
                      DispatchCase{"RewardAdmob", Kind::Rewarded, kAdmob, true, true, true, 0, 0},
                      DispatchCase{"RewardApplovin", Kind::Rewarded, kApplovin, true, true, true, 0, 0},
                      DispatchCase{"RewardOffline", Kind::Rewarded, kPlacement, false, true, true, 0, 0}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

class AdsManagerTest : public TwoNetworksTest {
 protected:
  void SetUp() override {
    TwoNetworksTest::SetUp();
    // The base constructor set both fill rates to 1.0, so the tests begin with the second
    // network's ads ready.
    StartAndSettle();
  }
};

TEST_F(AdsManagerTest, OfflineBannerCallsChangeNothing) {
  Quon_AdsManager::ShowBanner();
  Settle();
  // Kept by the test, so that the checks below can tell this same view from a newly made one.
  auto banner = AdmobAdsController::Instance()->bannerView;
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(banner->Position(), admob::AdPosition::Top);

  SetReachable(false);
  // Both calls are dropped offline: the hide leaves the banner visible, and the show starts no
  // second load.
  Quon_AdsManager::HideBanner();
  Quon_AdsManager::ShowBanner();
  Settle();
  EXPECT_EQ(AdmobAdsController::Instance()->bannerView, banner);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(admob::AdNetwork::Stats().bannerLoads, 1);

  // Hiding works again once online, which shows that the connection was what stopped it before.
  SetReachable(true);
  Quon_AdsManager::HideBanner();
  EXPECT_FALSE(banner->IsVisible());
}

TEST_F(AdsManagerTest, RewardedAvailabilityAsksOnlyTheSecondNetwork) {
  placement::Monetization::Reset();  // nothing ready on the second network
  AdmobAdsController::Instance()->RequestRewardBasedVideo();
  Settle();
  // Without this check the false below could simply mean that neither network had a video.
  ASSERT_TRUE(AdmobAdsController::Instance()->IsRewardedVideoLoaded());
  EXPECT_FALSE(AdsManager::IsRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, RewardedAvailabilityIsFalseOffline) {
  // True while online, so the false that follows comes from the connection and not from a missing
  // ad.
  ASSERT_TRUE(AdsManager::IsRewardedVideoAvailable());
  SetReachable(false);
  EXPECT_FALSE(AdsManager::IsRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, MMAdsSkipIsFalseAtStartAndTheFacadeNeverTouchesIt) {
  EXPECT_FALSE(Quon_AdsManager::MMAdsSkip);
  // Both values are tried, because a facade that forced the flag to one of them would still pass
  // with that one. Ending on false also puts the static flag back for later tests.
  for (bool value : {true, false}) {
    Quon_AdsManager::MMAdsSkip = value;
    Quon_AdsManager::ShowBanner();
    Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
    Quon_AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Placement, nullptr);
    Quon_AdsManager::HideBanner();
    Settle();
    EXPECT_EQ(Quon_AdsManager::MMAdsSkip, value);
  }
}

// A scene that carries one network's controller, its ad ready: a request that network serves
// brings no controller of the other network into being (made on demand, it would start that
// network with an empty setup and later make the configured one of a scene a duplicate).
enum class Carried { First, Second };
struct OneNetworkCase {
  const char* name;
  Carried carried;
  Kind kind;
  int priority;
};

class OneNetworkTest : public AdsTest, public ::testing::WithParamInterface<OneNetworkCase> {};

TEST_P(OneNetworkTest, ARequestServedByTheCarriedNetworkCreatesNoControllerOfTheOther) {
  const OneNetworkCase& c = GetParam();
  // Both networks can fill, so the other one stays idle for want of a controller and not for want
  // of ads.
  SetAdmob(1.0);
  SetPlacement(1.0);
  // `c` refers to the test parameter, which outlives the test body, so the scene builder may hold
  // the reference.
  AddScene("Level", [&c](Scene& scene) {
    if (c.carried == Carried::First)
      scene.CreateObject("Admob")->AddComponent<AdmobAdsController>();
    else
      scene.CreateObject("Placement")->AddComponent<PlacementAdsController>();
  });
  LoadNow("Level");
  StartAndSettle();
  const auto firstBefore = admob::AdNetwork::Stats();
  const auto secondBefore = placement::Monetization::Stats();

  if (c.kind == Kind::Interstitial)
    Quon_AdsManager::ShowInterstitial(static_cast<InterstitialAdPriority>(c.priority));
  else
    Quon_AdsManager::ShowRewardedVideo(static_cast<RewardedVideoAdPriority>(c.priority), [] {});
  Settle();

  // The one case that carries the first network is an interstitial, so this branch reads only that
  // counter; a rewarded case would need `rewardedShows`.
  if (c.carried == Carried::First) {
    EXPECT_EQ(admob::AdNetwork::Stats().interstitialShows, firstBefore.interstitialShows + 1);
    // FindObjectOfType only searches. Instance() would create the very controller whose absence is
    // being checked.
    EXPECT_EQ(engine->FindObjectOfType<PlacementAdsController>(), nullptr);
    EXPECT_FALSE(placement::Monetization::IsInitialized());
  } else {
    EXPECT_EQ(placement::Monetization::Stats().shows, secondBefore.shows + 1);
    EXPECT_EQ(engine->FindObjectOfType<AdmobAdsController>(), nullptr);
    EXPECT_EQ(admob::AdNetwork::Stats().interstitialLoads, firstBefore.interstitialLoads);
  }
}

// Each case asks for the network it carries, so the request can be served without turning to the
// other.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneNetworkTest,
    ::testing::Values(OneNetworkCase{"InterAdmobFirstCarried", Carried::First, Kind::Interstitial, kAdmob},
                      OneNetworkCase{"InterPlacementSecondCarried", Carried::Second, Kind::Interstitial, kPlacement},
                      OneNetworkCase{"RewardedPlacementSecondCarried", Carried::Second, Kind::Rewarded, kPlacement}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airtime::testing
