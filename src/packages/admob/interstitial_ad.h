#pragma once
// A full-screen interstitial of the first network: one object per load; showing uses it up.

#include <atomic>
#include <memory>
#include <string>

#include "packages/admob/ad_request.h"
#include "packages/admob/sdk_event.h"

namespace airtime::admob {

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

  SdkEvent<InterstitialAd, EventArgs> OnAdLoaded;
  SdkEvent<InterstitialAd, AdFailedToLoadEventArgs> OnAdFailedToLoad;
  SdkEvent<InterstitialAd, EventArgs> OnAdOpening;
  SdkEvent<InterstitialAd, EventArgs> OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  // Does nothing unless loaded.
  void Show();

  const std::string& AdUnitId() const { return adUnitId_; }

 private:
  explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

  std::string adUnitId_;
  std::atomic<bool> loaded_{false};
};

}  // namespace airtime::admob
