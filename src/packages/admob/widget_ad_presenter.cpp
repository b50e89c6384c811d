/*
 * Turns showings and banner changes into calls on the test ad overlay. A full-screen request goes
 * straight to it and the way it ends is mapped back to a ShowResult, while a banner change is
 * first reduced to plain values and then posted to the main thread.
 */
#include "packages/admob/widget_ad_presenter.h"

#include "packages/admob/banner_view.h"
#include "packages/test_ads/test_ad_overlay.h"
#include "platform/core/dispatcher.h"

namespace airtime::admob {
namespace {

constexpr const char* kNetworkName = "Admob test network";

// x runs from 0 at the left to 1 at the right and y from 0 at the bottom to 1 at the top, so
// TopRight is {1, 1}. A value outside the enum falls through to top centre.
Vector2 Anchor(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {0.5f, 1};
    case AdPosition::Bottom:
      return {0.5f, 0};
    case AdPosition::TopLeft:
      return {0, 1};
    case AdPosition::TopRight:
      return {1, 1};
    case AdPosition::BottomLeft:
      return {0, 0};
    case AdPosition::BottomRight:
      return {1, 0};
    case AdPosition::Center:
      return {0.5f, 0.5f};
  }
  return {0.5f, 1};
}

}  // namespace

void WidgetAdPresenter::PresentFullScreen(FullScreenKind kind, std::function<void(ShowResult)> done) {
  testads::FullScreenAd ad;
  ad.format = kind == FullScreenKind::RewardedVideo ? testads::FullScreenFormat::RewardedVideo
                                                    : testads::FullScreenFormat::Interstitial;
  ad.network = kNetworkName;
  ad.rewardSeconds = AdNetwork::Settings().showSeconds;
  testads::TestAdOverlay::ShowFullScreen(ad, [done](testads::FullScreenEnd end) {
    done(end == testads::FullScreenEnd::Skipped ? ShowResult::Skipped : ShowResult::Finished);
  });
}

void WidgetAdPresenter::BannerVisibilityChanged(const BannerView& view, bool visible) {
  // The address is only the strip's identity, so showing and removing must use the same view. Size
  // and position are read here so that the posted work never touches the view itself.
  const void* key = &view;
  AdSize size = view.Size();
  Vector2 anchor = Anchor(view.Position());
  MainThread::Post([key, size, anchor, visible] {
    if (visible)
      testads::TestAdOverlay::ShowBanner(key, anchor, {static_cast<float>(size.Width), static_cast<float>(size.Height)},
                                         kNetworkName);
    else
      testads::TestAdOverlay::RemoveBanner(key);
  });
}

}  // namespace airtime::admob
