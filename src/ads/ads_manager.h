#pragma once
// Decides, request by request, which ad network serves it: from the caller's priority, the device's
// reachability at that moment and which network reports an ad ready. It never loads, queues or
// retries anything and holds no state.

#include "ads/ad_priority.h"
#include "packages/admob/banner_view.h"

namespace airtime {

class AdsManager {
 public:
  // Every operation reads reachability afresh and does nothing at all when the device is offline.
  static void ShowAdmobBanner(admob::AdPosition adPosition);
  static void DestroyAdmobBanner();
  // Shows a loaded interstitial of the first network, or starts loading one.
  static void ShowAdmobInterstitial();
  static void ShowPlacementInterstitial();
  // Admob: first network if loaded, else second if available. Placement: the other way round.
  // Other priorities name networks the game does not carry: nothing is shown.
  static void ShowInterstitial(InterstitialAdPriority priority);
  // The second network only; false when offline.
  static bool IsRewardedVideoAvailable();
  // Placement: the second network if available, else the first if loaded. Other priorities show
  // nothing. OnComplete runs only through the network that shows, and only on a paid-out video.
  static void ShowRewardedVideo(RewardedVideoAdPriority priority, CompletionCallback OnComplete);
};

}  // namespace airtime
