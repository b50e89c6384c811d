#include "ads/ads_manager.h"

#include "ads/admob_ads_controller.h"
#include "ads/placement_ads_controller.h"
#include "platform/services/application.h"

namespace airtime {
namespace {
// Carrier data or a local network both count; only the state with neither does not.
bool Reachable() { return Application::IsReachable(); }
}  // namespace

void AdsManager::ShowAdmobBanner(admob::AdPosition adPosition) {
  if (!Reachable()) return;
  AdmobAdsController::Instance()->RequestAndShowBanner(adPosition);
}

void AdsManager::DestroyAdmobBanner() {
  if (!Reachable()) return;
  AdmobAdsController::Instance()->DestroyBanner();
}

void AdsManager::ShowAdmobInterstitial() {
  if (!Reachable()) return;
  AdmobAdsController::Instance()->ShowInterstitial();
}

void AdsManager::ShowPlacementInterstitial() {
  if (!Reachable()) return;
  PlacementAdsController::Instance()->ShowInterstitial();
}

// Each controller is fetched only at the step that consults it: fetching makes one when the scenes
// carry none, and a controller made for nothing would start its network with an empty setup.
void AdsManager::ShowInterstitial(InterstitialAdPriority priority) {
  if (!Reachable()) return;
  switch (priority) {
    case InterstitialAdPriority::Admob:
      if (AdmobAdsController* first = AdmobAdsController::Instance(); first->IsInterstitialLoaded())
        first->ShowInterstitial();
      else if (PlacementAdsController* second = PlacementAdsController::Instance(); second->IsInterstitialAvailable())
        second->ShowInterstitial();
      return;
    case InterstitialAdPriority::Placement:
      if (PlacementAdsController* second = PlacementAdsController::Instance(); second->IsInterstitialAvailable())
        second->ShowInterstitial();
      else if (AdmobAdsController* first = AdmobAdsController::Instance(); first->IsInterstitialLoaded())
        first->ShowInterstitial();
      return;
    case InterstitialAdPriority::Applovin:
    case InterstitialAdPriority::Facebook:
    case InterstitialAdPriority::Chartbost:
      return;
  }
}

bool AdsManager::IsRewardedVideoAvailable() {
  if (!Reachable()) return false;
  return PlacementAdsController::Instance()->IsRewardedVideoAvailable();
}

void AdsManager::ShowRewardedVideo(RewardedVideoAdPriority priority, CompletionCallback OnComplete) {
  if (!Reachable()) return;
  if (priority != RewardedVideoAdPriority::Placement) return;
  PlacementAdsController* second = PlacementAdsController::Instance();
  if (second->IsRewardedVideoAvailable()) {
    second->ShowRewardedVideo(std::move(OnComplete));
    return;
  }
  AdmobAdsController* first = AdmobAdsController::Instance();
  if (first->IsRewardedVideoLoaded()) first->ShowRewardBasedVideo(std::move(OnComplete));
}

}  // namespace airtime
