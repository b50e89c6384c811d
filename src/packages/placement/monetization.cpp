/*
 * Simulates an ad network in which each placement cycles through Loading, Ready, Showing and back
 * to Loading. Initialize starts a load for every configured placement, Present hands a ready one
 * to the presenter, and the end of the showing schedules the next load. The state sits behind one
 * mutex, and delayed steps run as tasks on one timer. Those tasks take the mutex themselves, so
 * presenters, finish callbacks and waits for the timer must run with it released.
 */
#include "packages/placement/monetization.h"

#include <mutex>
#include <random>

#include "packages/placement/widget_placement_presenter.h"
#include "packages/test_ads/engine_clock_system.h"
#include "packages/test_ads/sdk_timer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace airtime::placement {
namespace {

enum class LoadState {
  Idle,     // not asked for yet (before initialisation)
  Loading,  // a load or its retry is on its way
  Ready,    // can be shown
  Showing,  // on screen; loaded again when it ends
};

class HeadlessPresenter;

struct NetworkState {
  std::mutex mutex;
  TestAdSettings settings;
  // Seeded from settings, so it has to be declared after that member.
  std::mt19937_64 random{settings.seed};
  std::shared_ptr<PlacementPresenter> presenter;
  MonetizationStats stats;
  bool initialized = false;
  std::string gameId;
  bool testMode = false;
  std::map<std::string, LoadState> placements;
  uint64_t epoch = 0;  // bumped by Reset so work scheduled before it is ignored
};

NetworkState& State() {
  static NetworkState state;
  return state;
}

testads::SdkTimer& Worker() {
  static testads::SdkTimer worker;
  return worker;
}

class HeadlessPresenter final : public PlacementPresenter {
 public:
  void PresentFullScreen(const std::string&, std::function<void(ShowResult)> done) override {
    // Settings() locks the state, so this must be called with the mutex free. Length and result
    // are fixed here; a later Configure does not alter a showing under way.
    TestAdSettings settings = Monetization::Settings();
    Worker().Schedule(settings.showSeconds, [done, result = settings.showResult] { done(result); });
  }
};

// The headless fallback is built at the first showing that finds no presenter. Caller holds the
// state's mutex.
std::shared_ptr<PlacementPresenter> PresenterLocked(NetworkState& s) {
  if (!s.presenter) s.presenter = std::make_shared<HeadlessPresenter>();
  return s.presenter;
}

// Starts loading a placement; called with the state locked.
void LoadLocked(NetworkState& s, const std::string& placementId, double delay) {
  s.placements[placementId] = LoadState::Loading;
  // Retries and the reload after a showing are counted too, not just first loads.
  ++s.stats.loads;
  Worker().Schedule(delay, [placementId, epoch = s.epoch] {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (epoch != s.epoch) return;
    // The draw lies in [0, 1), so a rate of 1 always fills and 0 never does; at 0.25 a draw of 0.2
    // fills and 0.25 does not.
    bool filled = std::uniform_real_distribution<double>(0.0, 1.0)(s.random) < s.settings.fillRate;
    if (filled) {
      s.placements[placementId] = LoadState::Ready;
    } else if (s.settings.retrySeconds > 0) {
      // Goes through Loading again with the retry delay. When retrySeconds is 0 or less, an
      // unfilled placement stays Loading until Reset.
      LoadLocked(s, placementId, s.settings.retrySeconds);
    }
  });
}

}  // namespace

bool PlacementContent::IsReady() const { return Monetization::IsReady(placementId_); }

void ShowAdPlacementContent::Show() { Monetization::Present(PlacementId(), nullptr); }

void ShowAdPlacementContent::Show(std::function<void(ShowResult)> finish) {
  Monetization::Present(PlacementId(), std::move(finish));
}

void Monetization::AttachTo(Engine& engine) {
  Worker();  // registers with the engine clock before the clock is added
  testads::EngineClockSystem::AttachTo(engine);
  if (engine.Headless()) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // A headless fallback left by an earlier showing is replaced as well; a presenter of another
  // type was set on purpose and stays.
  if (!s.presenter || std::dynamic_pointer_cast<HeadlessPresenter>(s.presenter))
    s.presenter = std::make_shared<WidgetPlacementPresenter>();
}

void Monetization::Initialize(const std::string& gameId, bool testMode) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  ++s.stats.initializeCalls;
  // Repeated calls are only counted; the first game id and mode hold until Reset.
  if (s.initialized) return;
  s.initialized = true;
  Log::Info("Placement test network: initialised for game '" + gameId + "'" + (testMode ? " in test mode" : ""));
  s.gameId = gameId;
  s.testMode = testMode;
  for (auto& [id, kind] : s.settings.placements) LoadLocked(s, id, s.settings.loadDelaySeconds);
}

bool Monetization::IsInitialized() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.initialized;
}

std::string Monetization::GameId() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.gameId;
}

bool Monetization::TestMode() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.testMode;
}

bool Monetization::IsReady(const std::string& placementId) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.placements.find(placementId);
  return s.initialized && it != s.placements.end() && it->second == LoadState::Ready;
}

std::shared_ptr<PlacementContent> Monetization::GetPlacementContent(const std::string& placementId) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Looks at the configured placements, not at their load states, so content is handed out while
  // its ad is still loading.
  auto it = s.settings.placements.find(placementId);
  if (!s.initialized || it == s.settings.placements.end()) return nullptr;
  if (it->second == PlacementKind::ShowAd) return std::make_shared<ShowAdPlacementContent>(placementId);
  return std::make_shared<PromoAdPlacementContent>(placementId);
}

void Monetization::Present(const std::string& placementId, std::function<void(ShowResult)> finish) {
  auto& s = State();
  std::shared_ptr<PlacementPresenter> presenter;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.placements.find(placementId);
    if (!s.initialized || it == s.placements.end() || it->second != LoadState::Ready) {
      // Like the real network: showing what is not ready reports a failure and nothing else.
      if (finish) Worker().Schedule(0, [finish = std::move(finish)] { finish(ShowResult::Failed); });
      return;
    }
    // Leaving Ready under the lock makes a second Present of the same placement fail until it has
    // been loaded again.
    it->second = LoadState::Showing;
    ++s.stats.shows;
    presenter = PresenterLocked(s);
  }
  // Whoever ends the showing, what follows happens on the network's thread.
  auto ended = [placementId, finish = std::move(finish), epoch = s.epoch](ShowResult result) {
    {
      auto& s = State();
      std::lock_guard lock(s.mutex);
      if (epoch != s.epoch) return;
      LoadLocked(s, placementId, s.settings.loadDelaySeconds);
    }
    // Called after the unlock so that it may call back into Monetization; the next load is already
    // scheduled by then.
    if (finish) finish(result);
  };
  presenter->PresentFullScreen(
      placementId, [ended](ShowResult result) { Worker().Schedule(0, [ended, result] { ended(result); }); });
}

void Monetization::Configure(const TestAdSettings& settings) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Later draws and delays use the new values, while a load already scheduled keeps its delay.
  // Placements added after Initialize are not loaded by this.
  s.settings = settings;
  s.random.seed(settings.seed);
}

TestAdSettings Monetization::Settings() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.settings;
}

void Monetization::SetPresenter(std::shared_ptr<PlacementPresenter> presenter) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.presenter = std::move(presenter);
}

MonetizationStats Monetization::Stats() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.stats;
}

void Monetization::WaitIdle() { Worker().WaitIdle(); }

bool Monetization::HasDueWork() { return Worker().HasDueWork(); }

void Monetization::Reset() {
  // Clearing and waiting come before the lock, since a running task may need the mutex to finish.
  Worker().Clear();
  Worker().WaitIdle();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // A presenter may still report the end of an old showing after this; the changed epoch makes
  // that report neither reload the placement nor call its finish callback.
  ++s.epoch;
  s.settings = TestAdSettings{};
  s.random.seed(s.settings.seed);
  s.presenter.reset();
  s.stats = MonetizationStats{};
  s.initialized = false;
  s.gameId.clear();
  s.testMode = false;
  s.placements.clear();
}

}  // namespace airtime::placement
