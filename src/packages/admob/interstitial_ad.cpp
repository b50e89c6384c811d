/*
 * Maps interstitial loads and showings onto FullScreenAd. Show passes no end step, so the result
 * itself is dropped and just the closed event follows.
 */
#include "packages/admob/interstitial_ad.h"

namespace airtime::admob {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::LoadAd(const AdRequest&) {
  AdNetwork::LogRequest("interstitial", adUnitId_);
  StartLoad(&AdNetworkStats::interstitialLoads);
}

void InterstitialAd::Show() { StartShow(FullScreenKind::Interstitial, nullptr); }

}  // namespace airtime::admob
