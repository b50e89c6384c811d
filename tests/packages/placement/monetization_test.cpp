/*
 * Loads and shows placements with test settings and no presenter. Monetization is static, so the
 * order matters: reset and configure, then Initialize to start the loads, then WaitIdle before
 * looking at the outcome. The fill rate decides whether a placement becomes ready, and the
 * configured show result is what a finish callback receives.
 */
#include "packages/placement/monetization.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace airtime::placement {
namespace {

class MonetizationTest : public ::testing::Test {
 protected:
  MonetizationTest() { Configure(1.0); }
  ~MonetizationTest() override { Monetization::Reset(); }
  // Resets first, so a test can replace the constructor's settings with its own, as long as it
  // does so before Initialize. With all times at zero, WaitIdle has no delays to sit through.
  void Configure(double fill, ShowResult result = ShowResult::Finished) {
    Monetization::Reset();
    TestAdSettings s;
    s.loadDelaySeconds = 0;
    s.showSeconds = 0;
    s.retrySeconds = 0;
    s.fillRate = fill;
    s.showResult = result;
    s.placements["promo"] = PlacementKind::Promo;
    Monetization::Configure(s);
  }
};

TEST_F(MonetizationTest, NothingIsReadyBeforeInitialisation) {
  EXPECT_FALSE(Monetization::IsReady("video"));
  EXPECT_EQ(Monetization::GetPlacementContent("video"), nullptr);
}

TEST_F(MonetizationTest, InitialisingLoadsEveryPlacementOfItsKind) {
  Monetization::Initialize("42", true);
  Monetization::WaitIdle();
  EXPECT_TRUE(Monetization::IsReady("video"));
  EXPECT_TRUE(Monetization::IsReady("rewardedVideo"));
  EXPECT_FALSE(Monetization::IsReady("unknown"));
  // The cast yields null for a missing placement as well as for one of the wrong kind, so a single
  // check covers both.
  EXPECT_NE(std::dynamic_pointer_cast<ShowAdPlacementContent>(Monetization::GetPlacementContent("video")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<PromoAdPlacementContent>(Monetization::GetPlacementContent("promo")), nullptr);
  EXPECT_TRUE(Monetization::TestMode());
}

TEST_F(MonetizationTest, AnUnfilledPlacementIsNotReady) {
  Configure(0.0);
  Monetization::Initialize("42", true);
  Monetization::WaitIdle();
  EXPECT_FALSE(Monetization::IsReady("video"));
}

TEST_F(MonetizationTest, TheFinishCallbackGetsTheResultOnTheNetworksThreadAndThePlacementReloads) {
  Configure(1.0, ShowResult::Skipped);
  Monetization::Initialize("42", true);
  Monetization::WaitIdle();
  auto content = std::dynamic_pointer_cast<ShowAdPlacementContent>(Monetization::GetPlacementContent("rewardedVideo"));
  ASSERT_NE(content, nullptr);
  std::atomic<int> calls{0};
  // Starts at a value other than the configured one, so Skipped can only have come from the
  // callback. The callback holds references to these locals, which is why WaitIdle precedes the
  // checks.
  ShowResult seen = ShowResult::Finished;
  std::thread::id calledOn;
  content->Show([&](ShowResult r) {
    seen = r;
    calledOn = std::this_thread::get_id();
    ++calls;
  });
  Monetization::WaitIdle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, ShowResult::Skipped);
  EXPECT_NE(calledOn, std::this_thread::get_id());
  // Nothing here asks for another load: the showing itself leads to the next one.
  EXPECT_TRUE(Monetization::IsReady("rewardedVideo"));
}

TEST_F(MonetizationTest, ShowingWhatIsNotReadyReportsAFailure) {
  Configure(0.0);
  Monetization::Initialize("42", true);
  Monetization::WaitIdle();
  ShowResult seen = ShowResult::Finished;
  // Built directly instead of being fetched, which gives a content object for a placement with no
  // ad. The temporary is gone before the wait begins.
  ShowAdPlacementContent("video").Show([&](ShowResult r) { seen = r; });
  Monetization::WaitIdle();
  EXPECT_EQ(seen, ShowResult::Failed);
  // A failed attempt reaches the callback but does not count as a showing.
  EXPECT_EQ(Monetization::Stats().shows, 0);
}

}  // namespace
}  // namespace airtime::placement
