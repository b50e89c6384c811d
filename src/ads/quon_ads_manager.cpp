#include "ads/quon_ads_manager.h"

namespace airtime {

// Until the dispatcher lands these calls are dropped, as they are when no network is reachable.
void Quon_AdsManager::ShowInterstitial(InterstitialAdPriority) {}
void Quon_AdsManager::ShowRewardedVideo(RewardedVideoAdPriority, CompletionCallback) {}
void Quon_AdsManager::ShowBanner() {}
void Quon_AdsManager::HideBanner() {}

}  // namespace airtime
