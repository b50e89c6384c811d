#pragma once
// Windowed presentation of the first network's test ads with the game's UI widgets: full-screen
// interstitials and rewarded videos the player closes or skips, and banner strips of their
// standard size at their position.

#include "packages/admob/ad_network.h"

namespace airtime::admob {

class WidgetAdPresenter final : public AdPresenter {
 public:
  void PresentFullScreen(FullScreenKind kind, std::function<void(ShowResult)> done) override;
  // Banners change on the network's thread as well; the strip follows on the main thread.
  void BannerVisibilityChanged(const BannerView& view, bool visible) override;
};

}  // namespace airtime::admob
