#pragma once
// Drives the first ad network: standard-size banners, interstitials and rewarded videos. One per
// process, kept across scene loads. Besides what the dispatcher asks, it reloads after closes and
// rewards and retries failed banner and interstitial loads a limited number of times.
// The SDK raises its events on its own thread; the handlers below always run on the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/ad_position_names.h"
#include "ads/ad_priority.h"
#include "ads/persistent_singleton.h"
#include "packages/admob/banner_view.h"
#include "packages/admob/interstitial_ad.h"
#include "packages/admob/reward_based_video_ad.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class AdmobAdsController final : public PersistentSingleton<AdmobAdsController> {
 public:
  static void Describe(TypeBuilder<AdmobAdsController>& t);
  const char* TypeName() const override { return "AdmobAdsController"; }

  std::string bannerAndroidID;
  std::string interstitialAndroidID;
  std::string rewardedVideoAndroidID;
  // The last banner position asked for; retries and ShowHiddenBanner use it again.
  admob::AdPosition bannerPosition = admob::AdPosition::Top;
  std::shared_ptr<admob::InterstitialAd> interstitial;
  // Only the newest view is held; an older one stays wherever it is.
  std::shared_ptr<admob::BannerView> bannerView;
  // The SDK's one shared object; empty until the first rewarded request.
  std::shared_ptr<admob::RewardBasedVideoAd> rewardBasedVideo;
  // Kept after it runs, until the next show replaces it.
  CompletionCallback onRewarded;
  // Automatic reloads after failed loads; never reset, so each kind gets at most three per process.
  int32_t bannerRecheckCounter = 0;
  int32_t interRecheckCounter = 0;

  void RequestInterstitial();
  bool IsInterstitialLoaded() const;
  // Shows a loaded interstitial; otherwise starts loading one and shows nothing.
  void ShowInterstitial();

  void RequestAndShowBanner(admob::AdPosition bannerPos);
  void DestroyBanner();
  void HideBanner();
  void ShowHiddenBanner();

  void RequestRewardBasedVideo();
  bool IsRewardedVideoLoaded() const;
  void ShowRewardBasedVideo();
  void ShowRewardBasedVideo(CompletionCallback _onRewarded);

  void HandleBannerFailedToLoad(const std::shared_ptr<admob::BannerView>& sender,
                                const admob::AdFailedToLoadEventArgs& args);
  void HandleBannerClosed(const std::shared_ptr<admob::BannerView>& sender, const admob::EventArgs& args);
  void HandleInterstitialFailedToLoad(const std::shared_ptr<admob::InterstitialAd>& sender,
                                      const admob::AdFailedToLoadEventArgs& args);
  void HandleInterstitialClosed(const std::shared_ptr<admob::InterstitialAd>& sender, const admob::EventArgs& args);
  void HandleRewardBasedVideoRewarded(const std::shared_ptr<admob::RewardBasedVideoAd>& sender,
                                      const admob::Reward& args);
  void HandleRewardBasedVideoClosed(const std::shared_ptr<admob::RewardBasedVideoAd>& sender,
                                    const admob::EventArgs& args);

 protected:
  void OnRegistered() override;
  void Start() override;

 private:
  // The shared rewarded object the handlers were attached to; attached once per object.
  admob::RewardBasedVideoAd* rewardedHandlersOn_ = nullptr;
};

}  // namespace airtime
