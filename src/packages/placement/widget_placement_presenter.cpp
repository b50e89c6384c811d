/*
 * Maps a placement request onto a full-screen test ad and translates how the player left it into a
 * ShowResult for the caller.
 */
#include "packages/placement/widget_placement_presenter.h"

#include "packages/test_ads/test_ad_overlay.h"

namespace airtime::placement {

void WidgetPlacementPresenter::PresentFullScreen(const std::string& placementId, std::function<void(ShowResult)> done) {
  testads::FullScreenAd ad;
  ad.format = placementId == rewardedPlacementId_ ? testads::FullScreenFormat::RewardedVideo
                                                  : testads::FullScreenFormat::Interstitial;
  ad.network = "Placement test network";
  ad.rewardSeconds = Monetization::Settings().showSeconds;
  testads::TestAdOverlay::ShowFullScreen(ad, [done](testads::FullScreenEnd end) {
    // An interstitial ends as Closed, so it reports Finished just like a rewarded video watched
    // through.
    done(end == testads::FullScreenEnd::Skipped ? ShowResult::Skipped : ShowResult::Finished);
  });
}

}  // namespace airtime::placement
