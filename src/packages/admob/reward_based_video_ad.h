#pragma once
// The first network's rewarded video: one object shared by the whole process, loaded again and again.

#include <memory>
#include <string>

#include "packages/admob/ad_request.h"
#include "packages/admob/full_screen_ad.h"

namespace airtime::admob {

class RewardBasedVideoAd final : public FullScreenAd<RewardBasedVideoAd> {
 public:
  static std::shared_ptr<RewardBasedVideoAd> Instance();
  // Replaces the shared object with a fresh one (network reset between tests).
  static void ResetShared();

  SdkEvent<RewardBasedVideoAd, Reward> OnAdRewarded;

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  // Does nothing unless loaded. Watched to the end: rewarded, then closed; otherwise only closed.
  void Show();

 private:
  RewardBasedVideoAd() = default;
};

}  // namespace airtime::admob
