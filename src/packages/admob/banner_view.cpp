/*
 * Keeps a banner's loaded, hidden and destroyed flags and tells the presenter when their
 * combination changes what is on screen. LoadAd finishes later on the network's worker, while
 * Hide, Show and Destroy act at once.
 */
#include "packages/admob/banner_view.h"

#include "packages/admob/ad_network.h"

namespace airtime::admob {

// The constructor is private, which rules out make_shared; shared ownership is required because
// LoadAd calls shared_from_this.
std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  AdNetwork::LogRequest("banner", adUnitId_,
                        " (" + std::to_string(size_.Width) + "x" + std::to_string(size_.Height) + ")");
  AdNetwork::ScheduleLoad(&AdNetworkStats::bannerLoads,
                          [self = shared_from_this()](bool filled, const std::string& message) {
                            if (self->destroyed_) return;  // a destroyed view reports nothing
                            if (!filled) {
                              self->OnAdFailedToLoad.Raise(self, {message});
                              return;
                            }
                            self->loaded_ = true;
                            // A view hidden during its load stays off screen until Show.
                            if (self->IsVisible()) AdNetwork::NotifyBanner(*self, true);
                            self->OnAdLoaded.Raise(self, {});
                          });
}

void BannerView::Hide() {
  // Read before the flag changes, so hiding twice or before loading notifies nobody.
  bool wasVisible = IsVisible();
  hidden_ = true;
  if (wasVisible) AdNetwork::NotifyBanner(*this, false);
}

void BannerView::Show() {
  bool wasVisible = IsVisible();
  hidden_ = false;
  if (!wasVisible && IsVisible()) AdNetwork::NotifyBanner(*this, true);
}

void BannerView::Destroy() {
  bool wasVisible = IsVisible();
  // Nothing clears this flag, so a later Show cannot bring the banner back.
  destroyed_ = true;
  if (wasVisible) AdNetwork::NotifyBanner(*this, false);
}

void BannerView::NotifyClosed() {
  if (!destroyed_) OnAdClosed.Raise(shared_from_this(), {});
}

}  // namespace airtime::admob
