/*
 * Starts the network and shows its interstitial and rewarded placements. Both kinds ask for
 * readiness first, then fetch the placement's content and show it. The two public rewarded forms
 * meet in ShowRewarded, which stores the callback; the result travels through the main-thread
 * relay to AdFinished, which alone runs it.
 */
#include "ads/placement_ads_controller.h"

#include <memory>

#include "ads/main_thread_relay.h"
#include "platform/core/log.h"
#include "platform/scene/reflection.h"
#include "platform/services/application.h"

namespace airtime {
namespace {

std::shared_ptr<placement::ShowAdPlacementContent> AdContent(const std::string& placementId) {
  // The cast gives null when there is no content or it is of a kind that cannot be shown, so
  // callers must test the result.
  return std::dynamic_pointer_cast<placement::ShowAdPlacementContent>(
      placement::Monetization::GetPlacementContent(placementId));
}

}  // namespace

void PlacementAdsController::Describe(TypeBuilder<PlacementAdsController>& t) {
  t.Field("gameId", &PlacementAdsController::gameId);
  t.Field("interstitialPlacementId", &PlacementAdsController::interstitialPlacementId);
  t.Field("rewardedVideoPlacementId", &PlacementAdsController::rewardedVideoPlacementId);
  t.Field("isTestMode", &PlacementAdsController::isTestMode);
  t.Operation("ShowInterstitial", &PlacementAdsController::ShowInterstitial);
  // The cast selects the overload without a callback.
  t.Operation("ShowRewardedVideo",
              static_cast<void (PlacementAdsController::*)()>(&PlacementAdsController::ShowRewardedVideo));
}

// Before the network is initialised, so its loads count the engine's clock.
void PlacementAdsController::OnRegistered() { placement::Monetization::AttachTo(Engine::Current()); }

void PlacementAdsController::Start() {
  // A duplicate must not initialise the network a second time.
  if (!IsSharedInstance()) return;
  // Offline at start means no ads from this network for the whole process: no later attempt.
  if (Application::IsReachable()) placement::Monetization::Initialize(gameId, isTestMode);
}

bool PlacementAdsController::IsInterstitialAvailable() const {
  return placement::Monetization::IsReady(interstitialPlacementId);
}

void PlacementAdsController::ShowInterstitial() {
  if (!placement::Monetization::IsReady(interstitialPlacementId)) return;
  // Ready does not guarantee showable content; with a null result nothing is shown.
  if (auto content = AdContent(interstitialPlacementId)) content->Show();
}

bool PlacementAdsController::IsRewardedVideoAvailable() const {
  return placement::Monetization::IsReady(rewardedVideoPlacementId);
}

// Passing null also clears the callback of an earlier showing, which would otherwise run again for
// this video.
void PlacementAdsController::ShowRewardedVideo() { ShowRewarded(nullptr); }

void PlacementAdsController::ShowRewardedVideo(CompletionCallback _onRewarded) { ShowRewarded(std::move(_onRewarded)); }

void PlacementAdsController::ShowRewarded(CompletionCallback callback) {
  if (!placement::Monetization::IsReady(rewardedVideoPlacementId)) return;
  onRewarded = std::move(callback);
  auto content = AdContent(rewardedVideoPlacementId);
  if (!content) return;
  // The network may report after this controller is destroyed; the Ref lets the relay notice that
  // and drop the result.
  Ref<PlacementAdsController> self(this);
  content->Show([self](placement::ShowResult result) {
    RelayToMainThread(self, [result](PlacementAdsController& c) { c.AdFinished(result); });
  });
}

void PlacementAdsController::AdFinished(placement::ShowResult result) {
  switch (result) {
    case placement::ShowResult::Failed:
      Log::Info("Rewarded ad failed to show");
      return;
    case placement::ShowResult::Skipped:
      Log::Info("Rewarded ad skipped by the user");
      return;
    case placement::ShowResult::Finished:
      // The callback is copied before the call, since it may start another rewarded showing, which
      // overwrites onRewarded while the old function is still running.
      Log::Info("Rewarded ad finished successfully");
      if (CompletionCallback callback = onRewarded) callback();
      return;
  }
}

}  // namespace airtime
