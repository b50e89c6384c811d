/*
 * Forwards game ad requests to AdsManager and fixes the banner position at the top.
 */
#include "ads/quon_ads_manager.h"

#include "ads/ads_manager.h"

namespace airtime {

void Quon_AdsManager::ShowInterstitial(InterstitialAdPriority priority) { AdsManager::ShowInterstitial(priority); }

void Quon_AdsManager::ShowRewardedVideo(RewardedVideoAdPriority priority, CompletionCallback func) {
  AdsManager::ShowRewardedVideo(priority, std::move(func));
}

void Quon_AdsManager::ShowBanner() { AdsManager::ShowAdmobBanner(admob::AdPosition::Top); }

// Destroys the view rather than hiding it, so it cannot be shown again later.
void Quon_AdsManager::HideBanner() { AdsManager::DestroyAdmobBanner(); }

}  // namespace airtime
