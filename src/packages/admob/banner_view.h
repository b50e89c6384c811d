#pragma once
// A banner strip of the first network. It shows itself once its load is filled.

#include <atomic>
#include <memory>
#include <string>

#include "packages/admob/ad_request.h"
#include "packages/admob/sdk_event.h"

namespace airtime::admob {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
  int Width = 0;
  int Height = 0;
  // The network's standard banner, in density-independent pixels.
  static AdSize Banner() { return {320, 50}; }
  bool operator==(const AdSize&) const = default;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

  SdkEvent<BannerView, EventArgs> OnAdLoaded;
  SdkEvent<BannerView, AdFailedToLoadEventArgs> OnAdFailedToLoad;
  // The player came back from the banner's landing page.
  SdkEvent<BannerView, EventArgs> OnAdClosed;

  void LoadAd(const AdRequest& request);
  void Hide();
  void Show();
  void Destroy();
  // Raised by a presenter when the player leaves the banner's landing page.
  void NotifyClosed();

  const std::string& AdUnitId() const { return adUnitId_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  bool IsLoaded() const { return loaded_; }
  // Loaded, not hidden and not destroyed: the strip is on screen.
  bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position)
      : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> hidden_{false};
  std::atomic<bool> destroyed_{false};
};

}  // namespace airtime::admob
