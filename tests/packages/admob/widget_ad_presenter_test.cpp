// The first network's test ads as UI widgets, driven headless: the interstitial's close button,
// the rewarded video's skip button and countdown, and banner strips at their position.

#include "packages/admob/widget_ad_presenter.h"

#include <gtest/gtest.h>

#include <atomic>

#include "packages/admob/ad_network.h"
#include "packages/admob/banner_view.h"
#include "packages/admob/interstitial_ad.h"
#include "packages/admob/reward_based_video_ad.h"
#include "packages/test_ads/test_ad_overlay.h"
#include "platform/core/scene.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/text.h"
#include "tests/support/test_env.h"

namespace airtime::admob {
namespace {

// Each test starts from a reset network with no load delay, attached to the test's engine and
// showing its ads through the widget presenter. AdNetwork is static and would carry its state from
// one test into the next, so it is reset both before and after.
class WidgetAdPresenterTest : public testing::EngineTest {
 protected:
  WidgetAdPresenterTest() {
    AdNetwork::Reset();
    TestAdSettings s;
    s.loadDelaySeconds = 0;
    s.showSeconds = 1;  // the rewarded countdown
    AdNetwork::Configure(s);
    AdNetwork::AttachTo(*engine);
    AdNetwork::SetPresenter(std::make_shared<WidgetAdPresenter>());
    AddScene("Menu", [](Scene&) {});
    LoadNow("Menu");
  }
  ~WidgetAdPresenterTest() override { AdNetwork::Reset(); }

  // Runs the frames first and waits for the network afterwards, so that whatever the frames set
  // going there has finished before the test reads its counters.
  void Frames(int n) {
    engine->RunFrames(n);
    AdNetwork::WaitIdle();
  }
  // Gives null both when no object has the name and when the object has no Button, so a test can
  // also assert that a button is absent.
  Button* ButtonNamed(const char* name) {
    GameObject* o = engine->Find(name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  // The caller must have called LoadAd first: its arguments differ between ad types, so it cannot
  // be part of this template. A failed assertion returns from this helper only, and the calling
  // test goes on.
  template <typename Ad>
  void LoadAndShow(const std::shared_ptr<Ad>& ad) {
    ad->OnAdClosed.Add([this](auto, const EventArgs&) { ++closes; });
    Frames(3);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
  }

  std::atomic<int> closes{0};
  std::atomic<int> rewards{0};
};

TEST_F(WidgetAdPresenterTest, AnInterstitialCoversTheScreenUntilItsCloseButtonIsPressed) {
  auto ad = InterstitialAd::Create("unit");
  ad->LoadAd(AdRequest::Builder().Build());
  LoadAndShow(ad);
  GameObject* root = testads::TestAdOverlay::Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetScene(), &engine->Scenes().PersistentScene()) << "kept across scene loads";
  EXPECT_EQ(root->GetComponent<Canvas>()->sortOrder, testads::TestAdOverlay::kSortOrder);
  GameObject* panel = engine->Find("TestInterstitial");
  ASSERT_NE(panel, nullptr);
  Rect covered = panel->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(covered.width, 1280, 1);
  EXPECT_NEAR(covered.height, 720, 1);
  // 120 frames are two seconds at 60 frames a second, twice showSeconds, so a close driven by that
  // time would have been counted by now.
  Frames(120);
  EXPECT_EQ(closes, 0) << "windowed, the player closes it";
  ASSERT_NE(ButtonNamed("Close"), nullptr);
  EXPECT_TRUE(ButtonNamed("Close")->Press());
  Frames(3);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engine->Find("TestInterstitial"), nullptr);
}

// One way for the rewarded video to end: waitForReward picks between sitting out the countdown and
// skipping, and rewards is the number of payouts expected from it.
struct RewardedCase {
  const char* name;
  bool waitForReward;
  int rewards;
};

class RewardedWidgetTest : public WidgetAdPresenterTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedWidgetTest, ARewardedVideoPaysOutOnlyWhenItsCountdownRanOut) {
  auto video = RewardBasedVideoAd::Instance();
  video->OnAdRewarded.Add([this](auto, const Reward&) { ++rewards; });
  video->LoadAd(AdRequest::Builder().Build(), "unit");
  LoadAndShow(video);
  Frames(1);
  Button* skip = ButtonNamed("Skip");
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(ButtonNamed("Close"), nullptr) << "no close button before the reward";
  EXPECT_EQ(engine->Find("Countdown")->GetComponentInChildren<Text>()->text, "Reward in 1");
  if (GetParam().waitForReward) {
    // With the frame run above this makes 62 frames since Show, just past the 60 of a one-second
    // countdown. The skip button is gone by then, so its pointer is used only in the other branch.
    Frames(61);
    EXPECT_EQ(engine->Find("Countdown")->GetComponentInChildren<Text>()->text, "Reward earned");
    EXPECT_EQ(ButtonNamed("Skip"), nullptr);
    ASSERT_NE(ButtonNamed("Close"), nullptr);
    ButtonNamed("Close")->Press();
  } else {
    skip->Press();
  }
  // Both endings come through here: the press needs these frames to reach the closed event and
  // remove the panel.
  Frames(3);
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engine->Find("TestRewardedVideo"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Endings, RewardedWidgetTest,
                         ::testing::Values(RewardedCase{"Skipped", false, 0}, RewardedCase{"WatchedToTheEnd", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetAdPresenterTest, ABannerIsAStandardStripAtItsPositionUntilDestroyed) {
  // The expected positions below are pixels of this screen size, so it is set explicitly.
  Screen::SetSize(1280, 720);
  auto top = BannerView::Create("unit", AdSize::Banner(), AdPosition::Top);
  auto bottom = BannerView::Create("unit", AdSize::Banner(), AdPosition::Bottom);
  top->LoadAd(AdRequest::Builder().Build());
  bottom->LoadAd(AdRequest::Builder().Build());
  Frames(3);
  std::vector<Rect> strips;
  for (Transform* t : engine->Find("Banners")->GetTransform().Children())
    strips.push_back(t->Owner().GetComponent<RectTransform>()->ScreenRect());
  ASSERT_EQ(strips.size(), 2u);
  // Banner sizes are in canvas units, and the canvas scales by screen height over its reference
  // height. A 320 by 50 banner is therefore compared as 320 * scale by 50 * scale pixels.
  const float scale = 720.0f / testads::TestAdOverlay::kReferenceHeight;
  EXPECT_NEAR(strips[0].width, 320 * scale, 1);
  EXPECT_NEAR(strips[0].height, 50 * scale, 1);
  // Screen y grows upwards: the top strip ends at 720, while the bottom strip begins at 0.
  EXPECT_NEAR(strips[0].y + strips[0].height, 720, 1) << "top edge at the top";
  EXPECT_NEAR(strips[0].x + strips[0].width / 2, 640, 1) << "centred";
  EXPECT_NEAR(strips[1].y, 0, 1) << "bottom edge at the bottom";
  top->Destroy();
  Frames(2);
  // Destroying one banner takes away its strip only; the shared parent and the other strip stay.
  EXPECT_EQ(engine->Find("Banners")->GetTransform().Children().size(), 1u);
}

}  // namespace
}  // namespace airtime::admob
