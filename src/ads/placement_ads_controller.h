#pragma once
// Drives the second ad network: initialises it once at start (only if the device is online then) and
// shows its placements. Loading is the network's business; the controller only asks for readiness.
// A rewarded showing's outcome comes back on the network's thread and is handled on the main thread.

#include <string>

#include "ads/ad_priority.h"
#include "ads/persistent_singleton.h"
#include "packages/placement/monetization.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class PlacementAdsController final : public PersistentSingleton<PlacementAdsController> {
 public:
  static void Describe(TypeBuilder<PlacementAdsController>& t);
  const char* TypeName() const override { return "PlacementAdsController"; }

  std::string gameId;
  std::string interstitialPlacementId = "video";
  std::string rewardedVideoPlacementId = "rewardedVideo";
  bool isTestMode = true;
  // Set only by the rewarded shows; kept after it runs.
  CompletionCallback onRewarded;

  bool IsInterstitialAvailable() const;
  // No outcome is reported for interstitials.
  void ShowInterstitial();
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo();
  // `_onRewarded` runs once the video finishes; never when skipped, failed or not ready.
  void ShowRewardedVideo(CompletionCallback _onRewarded);
  void AdFinished(placement::ShowResult result);

 protected:
  void OnRegistered() override;
  void Start() override;

 private:
  // Steps shared by both rewarded shows. Not ready: nothing changes, the callback is dropped.
  void ShowRewarded(CompletionCallback callback);
};

}  // namespace airtime
