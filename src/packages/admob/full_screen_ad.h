#pragma once
// What the interstitial and the rewarded video have in common: a loaded flag set by a filled load,
// the load and show events, and a showing that uses the loaded ad up.

#include <atomic>
#include <functional>
#include <memory>

#include "packages/admob/ad_network.h"
#include "packages/admob/sdk_event.h"
#include "packages/test_ads/sdk_timer.h"

namespace airtime::admob {

template <typename Self>
class FullScreenAd : public std::enable_shared_from_this<Self> {
 public:
  SdkEvent<Self, EventArgs> OnAdLoaded;
  SdkEvent<Self, AdFailedToLoadEventArgs> OnAdFailedToLoad;
  SdkEvent<Self, EventArgs> OnAdOpening;
  SdkEvent<Self, EventArgs> OnAdClosed;

  bool IsLoaded() const { return loaded_; }

 protected:
  void StartLoad(int AdNetworkStats::*counter) {
    AdNetwork::ScheduleLoad(counter, [self = Shared()](bool filled, const std::string& message) {
      if (!filled) {
        self->OnAdFailedToLoad.Raise(self, {message});
        return;
      }
      self->loaded_ = true;
      self->OnAdLoaded.Raise(self, {});
    });
  }

  // Does nothing unless loaded; `ended` runs on the worker with the result, before the closed event.
  void StartShow(FullScreenKind kind, std::function<void(const std::shared_ptr<Self>&, ShowResult)> ended) {
    if (!loaded_.exchange(false)) return;
    auto self = Shared();
    AdNetwork::Worker().Schedule(0, [self] { self->OnAdOpening.Raise(self, {}); });
    AdNetwork::Present(kind, [self, ended = std::move(ended)](ShowResult result) {
      if (ended) ended(self, result);
      self->OnAdClosed.Raise(self, {});
    });
  }

 private:
  std::shared_ptr<Self> Shared() { return std::static_pointer_cast<Self>(this->shared_from_this()); }
  std::atomic<bool> loaded_{false};
};

}  // namespace airtime::admob
