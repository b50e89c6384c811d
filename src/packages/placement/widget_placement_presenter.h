#pragma once
// Windowed presentation of the second network's placements with the game's UI widgets. The
// rewarded placement is a video with a countdown and a skip button; any other placement is an
// interstitial the player closes.

#include <string>

#include "packages/placement/monetization.h"

namespace airtime::placement {

class WidgetPlacementPresenter final : public PlacementPresenter {
 public:
  explicit WidgetPlacementPresenter(std::string rewardedPlacementId = "rewardedVideo")
      : rewardedPlacementId_(std::move(rewardedPlacementId)) {}
  void PresentFullScreen(const std::string& placementId, std::function<void(ShowResult)> done) override;

 private:
  std::string rewardedPlacementId_;
};

}  // namespace airtime::placement
