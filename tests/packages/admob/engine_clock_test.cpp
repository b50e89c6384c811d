// The first network's delays on the engine's clock: a fast headless run sees the network's events
// on fixed frames, whatever the wall clock does, and on the same frames in every run.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "packages/admob/ad_network.h"
#include "packages/admob/banner_view.h"
#include "packages/admob/interstitial_ad.h"
#include "packages/admob/reward_based_video_ad.h"
#include "platform/core/dispatcher.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace airtime::admob {
namespace {

// Off frame boundaries, so a sum of frame steps never ties with a due time.
constexpr double kLoadDelay = 0.51;
constexpr double kShowSeconds = 2.005;

class EngineClockTest : public ::testing::Test {
 protected:
  EngineClockTest() {
    AdNetwork::Reset();
    TestAdSettings s;
    s.loadDelaySeconds = kLoadDelay;
    s.showSeconds = kShowSeconds;
    AdNetwork::Configure(s);
  }
  ~EngineClockTest() override { AdNetwork::Reset(); }

  // The frame on which an SDK event, moved to the main thread as the game does, is handled there.
  void Record(std::vector<int64_t>& frames) {
    MainThread::Post([&frames] { frames.push_back(Time::FrameCount()); });
  }

  // A fresh engine: a banner and an interstitial load, the interstitial is shown when loaded, and
  // a rewarded video loads after the showing. Returns the frames the events were handled on.
  std::vector<int64_t> RunSequence() {
    AdNetwork::Reset();
    AdNetwork::Configure(Settings());
    Engine engine;
    AdNetwork::AttachTo(engine);
    engine.RunFrame();
    std::vector<int64_t> frames;
    auto banner = BannerView::Create("banner", AdSize::Banner(), AdPosition::Top);
    banner->OnAdLoaded.Add([&](auto, const EventArgs&) { Record(frames); });
    auto interstitial = InterstitialAd::Create("interstitial");
    interstitial->OnAdLoaded.Add([&](auto, const EventArgs&) { Record(frames); });
    interstitial->OnAdClosed.Add([&](auto, const EventArgs&) {
      Record(frames);
      MainThread::Post([&frames] {
        auto video = RewardBasedVideoAd::Instance();
        video->OnAdLoaded.Add([&frames](auto, const EventArgs&) {
          MainThread::Post([&frames] { frames.push_back(Time::FrameCount()); });
        });
        video->LoadAd(AdRequest::Builder().Build(), "rewarded");
      });
    });
    banner->LoadAd(AdRequest::Builder().Build());
    engine.RunFrames(10);
    interstitial->LoadAd(AdRequest::Builder().Build());
    for (int i = 0; i < 300; ++i) {
      engine.RunFrame();
      if (interstitial->IsLoaded()) interstitial->Show();
    }
    return frames;
  }
  static TestAdSettings Settings() {
    TestAdSettings s;
    s.loadDelaySeconds = kLoadDelay;
    s.showSeconds = kShowSeconds;
    return s;
  }
};

TEST_F(EngineClockTest, ALoadCompletesAfterItsDelayInEngineFramesNotWallClockTime) {
  Engine engine;
  AdNetwork::AttachTo(engine);
  engine.RunFrame();  // the clock joins the engine
  std::vector<int64_t> frames;
  std::thread::id raisedOn;
  auto ad = InterstitialAd::Create("unit");
  ad->OnAdLoaded.Add([&](auto, const EventArgs&) {
    raisedOn = std::this_thread::get_id();
    Record(frames);
  });
  const int64_t requested = Time::FrameCount();
  ad->LoadAd(AdRequest::Builder().Build());
  engine.RunFrames(30);  // 0.5 s of engine time in far less wall-clock time
  EXPECT_FALSE(ad->IsLoaded());
  engine.RunFrames(2);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], requested + 31);  // due at 0.51 s: the 31st frame is the first past it
  EXPECT_NE(raisedOn, std::this_thread::get_id()) << "events still come from the network's thread";
}

TEST_F(EngineClockTest, EveryRunSeesTheEventsOnTheSameFrames) {
  std::vector<int64_t> first = RunSequence();
  ASSERT_EQ(first.size(), 4u);  // banner, interstitial loaded, closed, rewarded loaded
  EXPECT_EQ(first[2] - first[1], 121) << "a headless showing lasts its configured time";
  for (int run = 0; run < 3; ++run) EXPECT_EQ(RunSequence(), first) << "run " << run;
}

TEST_F(EngineClockTest, WorkWaitingForTheClockMovesToTheWallClockWhenTheEngineGoes) {
  auto ad = InterstitialAd::Create("unit");
  {
    Engine engine;
    AdNetwork::AttachTo(engine);
    engine.RunFrame();
    ad->LoadAd(AdRequest::Builder().Build());
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  AdNetwork::WaitIdle();
  EXPECT_TRUE(ad->IsLoaded());
}

}  // namespace
}  // namespace airtime::admob
