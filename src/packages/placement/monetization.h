#pragma once
// The second ad network, simulated: initialised once with a game id, it keeps each configured
// placement loaded by itself (after a configurable delay, with a configurable fill rate) and shows
// placement content on request. A showing's finish callback is called on the network's worker thread.
// How a showing reaches the player is a seam (PlacementPresenter); headless, a showing ends by itself
// after a set time with a set result; windowed, the test ads are drawn with the game's UI widgets
// (WidgetPlacementPresenter). Delays count the engine's real time once a game component has attached
// the network to the engine (AttachTo).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace airtime {
class Engine;
}

namespace airtime::placement {

enum class ShowResult {
  Failed,    // could not be shown
  Skipped,   // left early by the player
  Finished,  // watched to the end
};

// What a placement carries: an ad that can be shown, or something else (a promotion).
enum class PlacementKind { ShowAd, Promo };

struct TestAdSettings {
  double loadDelaySeconds = 0.5;
  double fillRate = 1.0;       // chance that a placement load is filled, 0 to 1
  double retrySeconds = 30.0;  // an unfilled placement is loaded again after this; 0 or less: never
  double showSeconds = 5.0;    // headless showings end by themselves after this long
  ShowResult showResult = ShowResult::Finished;
  uint64_t seed = 1;
  std::map<std::string, PlacementKind> placements = {{"video", PlacementKind::ShowAd},
                                                     {"rewardedVideo", PlacementKind::ShowAd}};
};

class PlacementPresenter {
 public:
  virtual ~PlacementPresenter() = default;
  // Called on the main thread. `done` may be called from any thread, exactly once.
  virtual void PresentFullScreen(const std::string& placementId, std::function<void(ShowResult)> done) = 0;
};

class PlacementContent {
 public:
  explicit PlacementContent(std::string placementId) : placementId_(std::move(placementId)) {}
  virtual ~PlacementContent() = default;
  const std::string& PlacementId() const { return placementId_; }
  bool IsReady() const;

 private:
  std::string placementId_;
};

class ShowAdPlacementContent final : public PlacementContent {
 public:
  using PlacementContent::PlacementContent;
  void Show();
  // `finish` is called once, on the network's thread, with how the showing ended.
  void Show(std::function<void(ShowResult)> finish);
};

class PromoAdPlacementContent final : public PlacementContent {
 public:
  using PlacementContent::PlacementContent;
};

struct MonetizationStats {
  int initializeCalls = 0;
  int loads = 0;
  int shows = 0;
};

class Monetization {
 public:
  // Makes the network count its delays on `engine`'s clock and, in a windowed engine, draw its test
  // ads (unless a presenter was set). Main thread.
  static void AttachTo(Engine& engine);
  static void Initialize(const std::string& gameId, bool testMode);
  static bool IsInitialized();
  static std::string GameId();
  static bool TestMode();
  // False before initialisation and for unknown placements.
  static bool IsReady(const std::string& placementId);
  // Empty before initialisation and for unknown placements.
  static std::shared_ptr<PlacementContent> GetPlacementContent(const std::string& placementId);

  static void Configure(const TestAdSettings& settings);
  static TestAdSettings Settings();
  static void SetPresenter(std::shared_ptr<PlacementPresenter> presenter);  // nullptr: headless
  static MonetizationStats Stats();
  static void WaitIdle();
  // True while work is due by the engine clock or not yet done (tests settle on it).
  static bool HasDueWork();
  // Back to uninitialised, with default settings and no pending work.
  static void Reset();

 private:
  friend class ShowAdPlacementContent;
  static void Present(const std::string& placementId, std::function<void(ShowResult)> finish);
};

}  // namespace airtime::placement
