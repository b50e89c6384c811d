#pragma once
// A full-screen interstitial of the first network: one object per load; showing uses it up.

#include <memory>
#include <string>

#include "packages/admob/ad_request.h"
#include "packages/admob/full_screen_ad.h"

namespace airtime::admob {

class InterstitialAd final : public FullScreenAd<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

  void LoadAd(const AdRequest& request);
  // Does nothing unless loaded. Whatever the result, it ends with the closed event.
  void Show();

  const std::string& AdUnitId() const { return adUnitId_; }

 private:
  explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  std::string adUnitId_;
};

}  // namespace airtime::admob
