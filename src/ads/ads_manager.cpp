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

void AdsManager::ShowInterstitial(InterstitialAdPriority priority) {
  if (!Reachable()) return;
  AdmobAdsController* first = AdmobAdsController::Instance();
  PlacementAdsController* second = PlacementAdsController::Instance();
  switch (priority) {
    case InterstitialAdPriority::Admob:
      if (first->IsInterstitialLoaded())
        first->ShowInterstitial();
      else if (second->IsInterstitialAvailable())
        second->ShowInterstitial();
      return;
    case InterstitialAdPriority::Placement:
      if (second->IsInterstitialAvailable())
        second->ShowInterstitial();
      else if (first->IsInterstitialLoaded())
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
