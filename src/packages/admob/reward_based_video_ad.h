#pragma once
// The first network's rewarded video: one object shared by the whole process, loaded again and again.

#include <atomic>
#include <memory>
#include <string>

#include "packages/admob/ad_request.h"
#include "packages/admob/sdk_event.h"

namespace airtime::admob {

class RewardBasedVideoAd : public std::enable_shared_from_this<RewardBasedVideoAd> {
 public:
  static std::shared_ptr<RewardBasedVideoAd> Instance();
  // Replaces the shared object with a fresh one (network reset between tests).
  static void ResetShared();

  SdkEvent<RewardBasedVideoAd, EventArgs> OnAdLoaded;
  SdkEvent<RewardBasedVideoAd, AdFailedToLoadEventArgs> OnAdFailedToLoad;
  SdkEvent<RewardBasedVideoAd, EventArgs> OnAdOpening;
  SdkEvent<RewardBasedVideoAd, Reward> OnAdRewarded;
  SdkEvent<RewardBasedVideoAd, EventArgs> OnAdClosed;

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return loaded_; }
  // Does nothing unless loaded. Watched to the end: rewarded, then closed; otherwise only closed.
  void Show();

 private:
  RewardBasedVideoAd() = default;
  std::atomic<bool> loaded_{false};
};

}  // namespace airtime::admob
