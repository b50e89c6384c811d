#include "packages/admob/interstitial_ad.h"

#include "packages/admob/ad_network.h"
#include "platform/core/worker_thread.h"

namespace airtime::admob {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::LoadAd(const AdRequest&) {
  AdNetwork::ScheduleLoad(&AdNetworkStats::interstitialLoads,
                          [self = shared_from_this()](bool filled, const std::string& message) {
                            if (!filled) {
                              self->OnAdFailedToLoad.Raise(self, {message});
                              return;
                            }
                            self->loaded_ = true;
                            self->OnAdLoaded.Raise(self, {});
                          });
}

void InterstitialAd::Show() {
  if (!loaded_.exchange(false)) return;
  auto self = shared_from_this();
  AdNetwork::Worker().Schedule(0, [self] { self->OnAdOpening.Raise(self, {}); });
  // Whatever the result, an interstitial ends with its closed event.
  AdNetwork::Present(FullScreenKind::Interstitial, [self](ShowResult) { self->OnAdClosed.Raise(self, {}); });
}

}  // namespace airtime::admob
