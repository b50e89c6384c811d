/*
 * Tests the AdMob controller against the simulated ad network by its load counts, log lines and
 * object lifetimes. A test loads a scene, lets the controller start, acts on it and then settles,
 * so that counts are read when no work is left. Fill rate and show result are set before the step
 * that should see them.
 */
#include "ads/admob_ads_controller.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/ads/ads_test_env.h"

namespace airtime::testing {
namespace {

class AdmobAdsControllerTest : public AdsTest {
 protected:
  // The scenes are only described here and loaded by the tests, so a test can change the network
  // or the connection before a controller starts.
  void SetUp() override {
    AddScene("Boot", [](Scene& scene) {
      auto* c = scene.CreateObject("Admob")->AddComponent<AdmobAdsController>();
      c->interstitialAndroidID = "inter-unit";
      c->bannerAndroidID = "banner-unit";
      c->rewardedVideoAndroidID = "reward-unit";
    });
    AddScene("Menu", [](Scene& scene) { scene.CreateObject("Admob")->AddComponent<AdmobAdsController>(); });
  }
  // Instance() makes a controller without unit ids if none exists, so load a scene that carries
  // one before calling this.
  AdmobAdsController& Controller() { return *AdmobAdsController::Instance(); }
};

// Four failed loads in a row: the first from start, three automatic reloads, the fourth only logged.
TEST_F(AdmobAdsControllerTest, InterstitialFailuresGiveThreeReloadsForTheWholeLife) {
  // This has to come before the start, which makes the first interstitial load by itself.
  SetAdmob(0.0);
  LoadNow("Boot");
  StartAndSettle();
  EXPECT_EQ(admob::AdNetwork::Stats().interstitialLoads, 4);
  EXPECT_EQ(log->Count("Interstitial Failed to load: No fill"), 4);
  EXPECT_EQ(Controller().interRecheckCounter, 3);

  // A later success, a showing and a failing reload after its close: no retry comes back.
  SetAdmob(1.0);
  // No ad is held, so this call leads to load 5, which succeeds, instead of a showing.
  Controller().ShowInterstitial();
  Settle();
  ASSERT_TRUE(Controller().IsInterstitialLoaded());
  SetAdmob(0.0);
  Controller().ShowInterstitial();
  Settle();
  EXPECT_TRUE(log->Contains("Interstitial Closed event received."));
  // Four loads at the start, one from the show without an ad and one after the close make 6. Only
  // the last of the two new ones fails, taking the failures from 4 to 5; a fresh set of retries
  // would raise both counts.
  EXPECT_EQ(admob::AdNetwork::Stats().interstitialLoads, 6);
  EXPECT_EQ(log->Count("Interstitial Failed to load: No fill"), 5);
}

TEST_F(AdmobAdsControllerTest, BannerFailuresGiveThreeReloadsAtTheLastPosition) {
  LoadNow("Boot");
  StartAndSettle();
  // The network starts failing only after the start has settled, so the failures counted are the
  // banner's: one request and three reloads make 4.
  SetAdmob(0.0);
  Controller().RequestAndShowBanner(admob::AdPosition::BottomLeft);
  Settle();
  EXPECT_EQ(admob::AdNetwork::Stats().bannerLoads, 4);
  EXPECT_EQ(log->Count("Banner Failed to load: No fill"), 4);
  EXPECT_EQ(Controller().bannerView->Position(), admob::AdPosition::BottomLeft);
}

TEST_F(AdmobAdsControllerTest, OnlyTheNewestBannerIsHeldAndDestroyed) {
  LoadNow("Boot");
  StartAndSettle();
  Controller().RequestAndShowBanner(admob::AdPosition::Top);
  // The controller keeps just one banner, so the test holds its own pointer to watch the first
  // after it is replaced.
  auto first = Controller().bannerView;
  Controller().RequestAndShowBanner(admob::AdPosition::Bottom);
  auto second = Controller().bannerView;
  Settle();
  ASSERT_NE(first, second);
  EXPECT_EQ(second->AdUnitId(), "banner-unit");
  EXPECT_EQ(second->Size(), admob::AdSize::Banner());
  EXPECT_TRUE(first->IsVisible());
  EXPECT_TRUE(second->IsVisible());

  Controller().DestroyBanner();
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_FALSE(first->IsDestroyed());
  EXPECT_FALSE(Controller().bannerView);

  // With no banner held, a second destroy and a hide do nothing, and neither reaches the first
  // view.
  Controller().DestroyBanner();
  Controller().HideBanner();
  EXPECT_TRUE(first->IsVisible());
  // Nothing is held to show again, so a new banner is requested at the last position, Bottom.
  // After the two requests above that is load 3.
  Controller().ShowHiddenBanner();
  Settle();
  ASSERT_TRUE(Controller().bannerView);
  EXPECT_EQ(Controller().bannerView->Position(), admob::AdPosition::Bottom);
  EXPECT_EQ(admob::AdNetwork::Stats().bannerLoads, 3);
}

TEST_F(AdmobAdsControllerTest, RewardedVideoWatchedToTheRewardRunsTheCallbackOnceOnTheMainThread) {
  LoadNow("Boot");
  StartAndSettle();
  EXPECT_FALSE(Controller().IsRewardedVideoLoaded());
  int calls = 0;
  // No video is ready, so this callback is dropped, yet by the end of Settle a video is loaded for
  // the next show.
  Controller().ShowRewardBasedVideo([&] { ++calls; });
  EXPECT_TRUE(log->Contains("Rewarded video not ready yet."));
  Settle();
  ASSERT_TRUE(Controller().IsRewardedVideoLoaded());
  EXPECT_EQ(calls, 0);  // dropped with the not-ready show

  const int loadsBefore = admob::AdNetwork::Stats().rewardedLoads;
  const auto mainThread = std::this_thread::get_id();
  // A default id stands for no thread, so the comparison with the main thread also fails if the
  // callback never runs.
  std::thread::id ranOn;
  Controller().ShowRewardBasedVideo([&] {
    ++calls;
    ranOn = std::this_thread::get_id();
  });
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_EQ(log->Count("awarded"), 1);
  EXPECT_EQ(admob::AdNetwork::Stats().rewardedLoads - loadsBefore, 2);  // after the reward and the close
}

TEST_F(AdmobAdsControllerTest, AShowWithoutCallbackRunsNoneEvenAfterAShowWithOne) {
  LoadNow("Boot");
  StartAndSettle();
  // Unlike the interstitial, a rewarded video is not loaded at start and has to be requested.
  Controller().RequestRewardBasedVideo();
  Settle();
  int calls = 0;
  Controller().ShowRewardBasedVideo([&] { ++calls; });
  Settle();
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(Controller().IsRewardedVideoLoaded());
  // The reload after the first show makes this one possible. "awarded" reaches 2 while `calls`
  // stays 1, so the reward came but the earlier callback was not kept.
  Controller().ShowRewardBasedVideo();
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log->Count("awarded"), 2);
}

TEST_F(AdmobAdsControllerTest, ASkippedVideoReloadsOnceAndPaysNothing) {
  LoadNow("Boot");
  StartAndSettle();
  // A skipped show closes without a reward, which leaves only the reload after the close: 1 load,
  // against 2 for a watched video.
  SetAdmob(1.0, admob::ShowResult::Skipped);
  Controller().RequestRewardBasedVideo();
  Settle();
  const int loadsBefore = admob::AdNetwork::Stats().rewardedLoads;
  int calls = 0;
  Controller().ShowRewardBasedVideo([&] { ++calls; });
  Settle();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(log->Contains("awarded"));
  EXPECT_EQ(admob::AdNetwork::Stats().rewardedLoads - loadsBefore, 1);
}

TEST_F(AdmobAdsControllerTest, ASecondControllerWithALaterSceneDestroysItsOwnObject) {
  LoadNow("Boot");
  StartAndSettle();
  AdmobAdsController* first = AdmobAdsController::Instance();
  // A Ref reads as empty once its object is destroyed, which a raw pointer could not tell.
  Ref<GameObject> firstObject(&first->GetGameObject());

  LoadNow("Menu");
  // Found by path in the active scene, because Instance() still returns the first controller.
  AdmobAdsController* later = ActiveScene().FindByPath("Admob")->GetComponent<AdmobAdsController>();
  ASSERT_NE(later, nullptr);
  Ref<GameObject> laterObject(&later->GetGameObject());
  StartAndSettle();

  EXPECT_FALSE(laterObject);
  EXPECT_TRUE(firstObject);
  EXPECT_EQ(AdmobAdsController::Instance(), first);
  EXPECT_EQ(admob::AdNetwork::Stats().interstitialLoads, 1);  // the duplicate never started
}

TEST_F(AdmobAdsControllerTest, InstanceMakesAKeptControllerWhenNoSceneCarriesOne) {
  AddScene("Empty", [](Scene&) {});
  LoadNow("Empty");
  AdmobAdsController* made = AdmobAdsController::Instance();
  ASSERT_NE(made, nullptr);
  // The controller made on demand must live in the persistent scene, or loading Boot below would
  // take it away.
  EXPECT_EQ(&made->GetGameObject().GetScene()->GetEngine().Scenes().PersistentScene(),
            made->GetGameObject().GetScene());
  EXPECT_TRUE(made->interstitialAndroidID.empty());
  LoadNow("Boot");  // the scene's own controller is the duplicate now
  engine->RunFrame();
  EXPECT_EQ(AdmobAdsController::Instance(), made);
}

TEST_F(AdmobAdsControllerTest, OfflineAtStartRequestsNothingButKeepsTheScreenOn) {
  SetReachable(false);
  // Set to false first, so that the true checked below must have been set during the run.
  Application::SetScreenNeverSleeps(false);
  LoadNow("Boot");
  StartAndSettle();
  EXPECT_TRUE(Application::ScreenNeverSleeps());
  EXPECT_EQ(admob::AdNetwork::Stats().interstitialLoads, 0);
}

}  // namespace
}  // namespace airtime::testing
