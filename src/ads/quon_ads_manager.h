#pragma once
// The only ad entry point game code uses. Every call goes on to the dispatcher (AdsManager), which
// picks the network; the facade itself keeps nothing but the main menu's skip flag.

#include "ads/ad_priority.h"

namespace airtime {

class Quon_AdsManager {
 public:
  // False when the process starts; the main menu's ad command skips its first request through it.
  static inline bool MMAdsSkip = false;

  static void ShowInterstitial(InterstitialAdPriority priority);
  static void ShowRewardedVideo(RewardedVideoAdPriority priority, CompletionCallback func);
  // A new banner at the top each call; the first network keeps only the newest view.
  static void ShowBanner();
  static void HideBanner();
};

}  // namespace airtime
