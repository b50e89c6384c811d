#pragma once
// The first ad network, simulated: a test-ad network whose loads complete after a configurable delay
// with a configurable fill rate, and whose events are raised on the network's own worker thread.
// How a showing reaches the player is a seam (AdPresenter): headless, a showing ends by itself after
// a set time with a set result; windowed, the test ads are drawn with the game's UI widgets
// (WidgetAdPresenter). Delays count the engine's real time once a game component has attached the
// network to the engine (AttachTo), so a headless run sees each event on the same frame every time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace airtime {
class Engine;
}

namespace airtime::testads {
class SdkTimer;
}

namespace airtime::admob {

class BannerView;

// How a full-screen showing ended.
enum class ShowResult {
  Finished,  // watched to the end (a rewarded video pays out)
  Skipped,   // closed early by the player
  Failed,    // could not be shown
};

enum class FullScreenKind { Interstitial, RewardedVideo };

struct TestAdSettings {
  double loadDelaySeconds = 0.5;
  double fillRate = 1.0;  // chance that a load is filled, 0 to 1
  std::string failureMessage = "No fill";
  double showSeconds = 5.0;  // headless showings end by themselves after this long
  ShowResult showResult = ShowResult::Finished;
  uint64_t seed = 1;  // fill decisions are drawn from a generator seeded with this
};

// Puts showings in front of the player. Called on the main thread; `done` may be called from any
// thread, exactly once; the network raises the events that follow on its own thread.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void PresentFullScreen(FullScreenKind kind, std::function<void(ShowResult)> done) = 0;
  // A banner became visible or went away (hidden or destroyed).
  virtual void BannerVisibilityChanged(const BannerView& view, bool visible) {}
};

// Counts of what the game asked of the network, for tests and the log of a headless run.
struct AdNetworkStats {
  int bannerLoads = 0;
  int interstitialLoads = 0;
  int rewardedLoads = 0;
  int interstitialShows = 0;
  int rewardedShows = 0;
};

class AdNetwork {
 public:
  // Makes the network count its delays on `engine`'s clock and, in a windowed engine, draw its test
  // ads (unless a presenter was set). Main thread.
  static void AttachTo(Engine& engine);
  static void Configure(const TestAdSettings& settings);
  static TestAdSettings Settings();
  // nullptr restores the headless presenter.
  static void SetPresenter(std::shared_ptr<AdPresenter> presenter);
  static AdNetworkStats Stats();
  // Blocks until the network has raised every event that is due (tests).
  static void WaitIdle();
  // True while an event is due by the engine clock or not yet raised (tests settle on it).
  static bool HasDueWork();
  // Drops pending events, the shared rewarded-video object, the counters and the settings.
  static void Reset();

  // Used by the ad objects: counts the load, then after the load delay tells `done` on the worker
  // whether it was filled and, if not, the failure message.
  static void ScheduleLoad(int AdNetworkStats::*counter,
                           std::function<void(bool filled, const std::string& message)> done);
  // Counts the showing and hands it to the presenter.
  static void Present(FullScreenKind kind, std::function<void(ShowResult)> done);
  static void NotifyBanner(const BannerView& view, bool visible);
  // The network's own info line for each request (main thread), as a test SDK would write it.
  static void LogRequest(const std::string& kind, const std::string& adUnitId, const std::string& detail = "");
  static testads::SdkTimer& Worker();
};

}  // namespace airtime::admob
