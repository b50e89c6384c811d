// The second network's placements as UI widgets, driven headless: the rewarded placement reports
// skipped or finished by the player's buttons; the interstitial placement, closed, counts as finished.

#include "packages/placement/widget_placement_presenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "packages/placement/monetization.h"
#include "platform/core/scene.h"
#include "platform/present/ui/button.h"
#include "tests/support/test_env.h"

namespace airtime::placement {
namespace {

// One showing: which placement to open, the panel it should bring up, and the button that ends it.
// The result is optional so that it compares directly with the test's own, which is empty until
// the callback runs.
struct Case {
  const char* name;
  const char* placement;
  const char* panel;
  const char* button;
  int countdownFrames;  // frames to wait before pressing
  std::optional<ShowResult> result;
};

// Settings, engine, presenter and scene are all in place before Initialize starts the loads.
// Monetization is static, so it is reset on both sides of a test.
class WidgetPlacementPresenterTest : public testing::EngineTest, public ::testing::WithParamInterface<Case> {
 protected:
  WidgetPlacementPresenterTest() {
    Monetization::Reset();
    TestAdSettings s;
    s.loadDelaySeconds = 0;
    s.showSeconds = 1;  // the rewarded countdown
    Monetization::Configure(s);
    Monetization::AttachTo(*engine);
    Monetization::SetPresenter(std::make_shared<WidgetPlacementPresenter>());
    AddScene("Menu", [](Scene&) {});
    LoadNow("Menu");
    Monetization::Initialize("game", true);
  }
  ~WidgetPlacementPresenterTest() override { Monetization::Reset(); }
  void Frames(int n) {
    engine->RunFrames(n);
    Monetization::WaitIdle();
  }
};

TEST_P(WidgetPlacementPresenterTest, AShowingEndsWithThePlayersButton) {
  const Case& c = GetParam();
  Frames(3);
  ASSERT_TRUE(Monetization::IsReady(c.placement));
  auto content = std::dynamic_pointer_cast<ShowAdPlacementContent>(Monetization::GetPlacementContent(c.placement));
  ASSERT_NE(content, nullptr);
  std::atomic<int> finishes{0};
  std::optional<ShowResult> result;
  content->Show([&](ShowResult r) {
    result = r;
    ++finishes;
  });
  // No frame has run since Show, so the panel has to be created within that call.
  ASSERT_NE(engine->Find(c.panel), nullptr);
  Frames(c.countdownFrames);
  // Holds after 62 frames too: a countdown that has run out earns the result but does not end the
  // showing.
  EXPECT_EQ(finishes, 0) << "windowed, the player ends it";
  // Looked up only after the wait, because the rewarded panel is ended by Skip during its
  // countdown and by Close afterwards.
  GameObject* button = engine->Find(c.button);
  ASSERT_NE(button, nullptr);
  button->GetComponent<Button>()->Press();
  Frames(3);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(engine->Find(c.panel), nullptr);
  EXPECT_TRUE(Monetization::IsReady(c.placement)) << "loaded again after the showing";
}

// One frame leaves the one-second countdown running, so Skip reports Skipped. 62 frames take it
// past its 60, so Close reports Finished. The interstitial reports Finished after a single frame,
// as it has no countdown to sit out.
INSTANTIATE_TEST_SUITE_P(
    Placements, WidgetPlacementPresenterTest,
    ::testing::Values(Case{"InterstitialClosed", "video", "TestInterstitial", "Close", 1, ShowResult::Finished},
                      Case{"RewardedSkipped", "rewardedVideo", "TestRewardedVideo", "Skip", 1, ShowResult::Skipped},
                      Case{"RewardedWatched", "rewardedVideo", "TestRewardedVideo", "Close", 62, ShowResult::Finished}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airtime::placement
