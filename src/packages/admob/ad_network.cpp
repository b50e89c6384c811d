/*
 * Simulates an ad network on one worker timer. ScheduleLoad and Present count the request in the
 * shared state; a load's outcome is drawn when its delay is over, while a showing goes to the
 * current presenter and its result comes back through the worker. One mutex guards settings,
 * generator, presenter and counters. ScheduleLoad, Present and NotifyBanner release it before
 * calling out, because callbacks may enter the network again.
 */
#include "packages/admob/ad_network.h"

#include <mutex>
#include <random>

#include "packages/admob/reward_based_video_ad.h"
#include "packages/admob/widget_ad_presenter.h"
#include "packages/test_ads/engine_clock_system.h"
#include "packages/test_ads/sdk_timer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace airtime::admob {
namespace {

// Ends every showing by itself after the configured time, with the configured result.
class HeadlessPresenter final : public AdPresenter {
 public:
  void PresentFullScreen(FullScreenKind, std::function<void(ShowResult)> done) override {
    // Taken as a copy when the showing starts, so a later Configure does not alter its length or
    // result.
    TestAdSettings settings = AdNetwork::Settings();
    AdNetwork::Worker().Schedule(settings.showSeconds, [done, result = settings.showResult] { done(result); });
  }
};

struct NetworkState {
  std::mutex mutex;
  TestAdSettings settings;
  // Initialized from settings.seed, so settings must stay declared above it.
  std::mt19937_64 random{settings.seed};
  std::shared_ptr<AdPresenter> presenter = std::make_shared<HeadlessPresenter>();
  AdNetworkStats stats;
};

NetworkState& State() {
  static NetworkState state;
  return state;
}

}  // namespace

testads::SdkTimer& AdNetwork::Worker() {
  static testads::SdkTimer worker;
  return worker;
}

void AdNetwork::AttachTo(Engine& engine) {
  Worker();  // registers with the engine clock before the clock is added
  testads::EngineClockSystem::AttachTo(engine);
  if (engine.Headless()) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Replaces just the headless default; a presenter of another type set earlier is kept.
  if (std::dynamic_pointer_cast<HeadlessPresenter>(s.presenter)) s.presenter = std::make_shared<WidgetAdPresenter>();
}

void AdNetwork::Configure(const TestAdSettings& settings) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.settings = settings;
  // Reseeding restarts the sequence, so the same loads in the same order get the same fill
  // decisions.
  s.random.seed(settings.seed);
}

TestAdSettings AdNetwork::Settings() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.settings;
}

void AdNetwork::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Null is never stored, which lets Present and NotifyBanner call the presenter unchecked.
  s.presenter = presenter ? std::move(presenter) : std::make_shared<HeadlessPresenter>();
}

AdNetworkStats AdNetwork::Stats() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.stats;
}

void AdNetwork::WaitIdle() { Worker().WaitIdle(); }

bool AdNetwork::HasDueWork() { return Worker().HasDueWork(); }

void AdNetwork::Reset() {
  // Pending work is dropped and the worker left to settle before the state is renewed, so old
  // callbacks do not count into it. The mutex is taken after the wait, since a callback that needs
  // it could otherwise never finish.
  Worker().Clear();
  Worker().WaitIdle();
  RewardBasedVideoAd::ResetShared();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.settings = TestAdSettings{};
  s.random.seed(s.settings.seed);
  s.presenter = std::make_shared<HeadlessPresenter>();
  s.stats = AdNetworkStats{};
}

void AdNetwork::ScheduleLoad(int AdNetworkStats::*counter,
                             std::function<void(bool filled, const std::string& message)> done) {
  auto& s = State();
  double delay;
  {
    std::lock_guard lock(s.mutex);
    // The caller picks the counter through a member pointer, such as &AdNetworkStats::bannerLoads.
    // It counts requests, filled or not.
    ++(s.stats.*counter);
    delay = s.settings.loadDelaySeconds;
  }
  Worker().Schedule(delay, [done = std::move(done)] {
    auto& s = State();
    bool filled;
    std::string message;
    {
      std::lock_guard lock(s.mutex);
      // The draw lies in [0, 1), so with the strict comparison a rate of 1 fills every load, 0
      // fills none and 0.25 about one in four. The rate is read now, so a Configure during the
      // delay counts.
      filled = std::uniform_real_distribution<double>(0.0, 1.0)(s.random) < s.settings.fillRate;
      message = s.settings.failureMessage;
    }
    // Called with the mutex released: a banner's callback, for one, goes on to NotifyBanner, which
    // locks it.
    done(filled, message);
  });
}

void AdNetwork::LogRequest(const std::string& kind, const std::string& adUnitId, const std::string& detail) {
  Log::Info("Admob test network: " + kind + " request for ad unit '" + adUnitId + "'" + detail);
}

void AdNetwork::Present(FullScreenKind kind, std::function<void(ShowResult)> done) {
  Log::Info(std::string("Admob test network: showing ") +
            (kind == FullScreenKind::Interstitial ? "interstitial" : "rewarded video"));
  std::shared_ptr<AdPresenter> presenter;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    ++(kind == FullScreenKind::Interstitial ? s.stats.interstitialShows : s.stats.rewardedShows);
    // The shared copy keeps the presenter alive for the call below even if SetPresenter replaces
    // it meanwhile.
    presenter = s.presenter;
  }
  // Whoever ends the showing, the events that follow come from the network's thread.
  presenter->PresentFullScreen(
      kind, [done = std::move(done)](ShowResult result) { Worker().Schedule(0, [done, result] { done(result); }); });
}

void AdNetwork::NotifyBanner(const BannerView& view, bool visible) {
  std::shared_ptr<AdPresenter> presenter;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    presenter = s.presenter;
  }
  presenter->BannerVisibilityChanged(view, visible);
}

}  // namespace airtime::admob
