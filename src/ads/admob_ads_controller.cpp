/*
 * Requests, shows and reloads ads. Every load follows one path: attach handlers, then call LoadAd;
 * the SDK's events come back through OnMainThread to the Handle methods, which share the ad
 * pointers, reload counters and reward callback with the show methods. Interstitials and banners
 * get a new object per request, while rewarded videos reuse one shared object, so their handlers
 * must not be attached again on each load. Showing an interstitial or rewarded video that is not
 * loaded turns into a request, and the caller has to ask again later.
 */
#include "ads/admob_ads_controller.h"

#include "ads/main_thread_relay.h"
#include "packages/admob/ad_request.h"
#include "platform/core/log.h"
#include "platform/scene/reflection.h"
#include "platform/services/application.h"

namespace airtime {
namespace {

// The counters are tested before they grow: failures one to three (counter 0, 1, 2) reload, and
// the fourth is only logged.
constexpr int32_t kMaxAutomaticReloads = 3;

// An SDK event handler that moves the event to the main thread and into `handler` there.
template <typename Sender, typename Args>
auto OnMainThread(AdmobAdsController* controller,
                  void (AdmobAdsController::*handler)(const std::shared_ptr<Sender>&, const Args&)) {
  // A Ref, not the raw pointer: the SDK keeps this handler and may call it after the controller is
  // destroyed, when the relay drops the event.
  Ref<AdmobAdsController> target(controller);
  return [target, handler](std::shared_ptr<Sender> sender, const Args& args) {
    // The arguments are copied because the SDK's reference ends with its own call, while the
    // posted call runs later. The moved-in sender pointer keeps the ad object alive until then.
    RelayToMainThread(
        target, [handler, sender = std::move(sender), args](AdmobAdsController& c) { (c.*handler)(sender, args); });
  };
}

// Shared by interstitial and banner loads; the rewarded load builds a plain request without this
// tag.
admob::AdRequest NotChildDirected() { return admob::AdRequest::Builder().TagForChildDirectedTreatment(false).Build(); }

}  // namespace

void AdmobAdsController::Describe(TypeBuilder<AdmobAdsController>& t) {
  t.Field("bannerAndroidID", &AdmobAdsController::bannerAndroidID);
  t.Field("interstitialAndroidID", &AdmobAdsController::interstitialAndroidID);
  t.Field("rewardedVideoAndroidID", &AdmobAdsController::rewardedVideoAndroidID);
  t.Field("bannerPosition", &AdmobAdsController::bannerPosition);
  t.Operation("RequestInterstitial", &AdmobAdsController::RequestInterstitial);
  t.Operation("ShowInterstitial", &AdmobAdsController::ShowInterstitial);
  t.Operation("DestroyBanner", &AdmobAdsController::DestroyBanner);
  t.Operation("HideBanner", &AdmobAdsController::HideBanner);
  t.Operation("ShowHiddenBanner", &AdmobAdsController::ShowHiddenBanner);
  t.Operation("RequestRewardBasedVideo", &AdmobAdsController::RequestRewardBasedVideo);
  // The name is overloaded, so the cast picks the form without a callback.
  t.Operation("ShowRewardBasedVideo",
              static_cast<void (AdmobAdsController::*)()>(&AdmobAdsController::ShowRewardBasedVideo));
}

// Before any request goes out, so every delay of the network counts the engine's clock.
void AdmobAdsController::OnRegistered() { admob::AdNetwork::AttachTo(Engine::Current()); }

void AdmobAdsController::Start() {
  // Without this check a duplicate would load an interstitial of its own before it is removed.
  if (!IsSharedInstance()) return;
  Application::SetScreenNeverSleeps(true);
  // When offline at start nothing is loaded here; the first ShowInterstitial then makes the
  // request.
  if (Application::IsReachable()) RequestInterstitial();
}

void AdmobAdsController::RequestInterstitial() {
  interstitial = admob::InterstitialAd::Create(interstitialAndroidID);
  // Handlers go on before LoadAd, so that even an immediate failure is heard.
  interstitial->OnAdFailedToLoad.Add(OnMainThread(this, &AdmobAdsController::HandleInterstitialFailedToLoad));
  interstitial->OnAdClosed.Add(OnMainThread(this, &AdmobAdsController::HandleInterstitialClosed));
  interstitial->LoadAd(NotChildDirected());
}

bool AdmobAdsController::IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

void AdmobAdsController::ShowInterstitial() {
  if (IsInterstitialLoaded())
    interstitial->Show();
  else
    RequestInterstitial();
}

void AdmobAdsController::RequestAndShowBanner(admob::AdPosition bannerPos) {
  // Stored before the load, because a retry after a failure reads the position from here.
  bannerPosition = bannerPos;
  bannerView = admob::BannerView::Create(bannerAndroidID, admob::AdSize::Banner(), bannerPos);
  bannerView->OnAdFailedToLoad.Add(OnMainThread(this, &AdmobAdsController::HandleBannerFailedToLoad));
  bannerView->OnAdClosed.Add(OnMainThread(this, &AdmobAdsController::HandleBannerClosed));
  bannerView->LoadAd(NotChildDirected());
}

void AdmobAdsController::DestroyBanner() {
  if (!bannerView) return;
  bannerView->Destroy();
  // With the pointer empty, a later ShowHiddenBanner requests a new banner at the stored position
  // instead of calling a destroyed view.
  bannerView.reset();
}

// Keeps the view, unlike DestroyBanner, so ShowHiddenBanner can bring it back without another
// load.
void AdmobAdsController::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdmobAdsController::ShowHiddenBanner() {
  if (bannerView)
    bannerView->Show();
  else
    RequestAndShowBanner(bannerPosition);
}

void AdmobAdsController::RequestRewardBasedVideo() {
  rewardBasedVideo = admob::RewardBasedVideoAd::Instance();
  // The SDK hands out the same object each time. Adding handlers on every request would make one
  // reward run the callback several times.
  if (rewardedHandlersOn_ != rewardBasedVideo.get()) {
    rewardedHandlersOn_ = rewardBasedVideo.get();
    rewardBasedVideo->OnAdRewarded.Add(OnMainThread(this, &AdmobAdsController::HandleRewardBasedVideoRewarded));
    rewardBasedVideo->OnAdClosed.Add(OnMainThread(this, &AdmobAdsController::HandleRewardBasedVideoClosed));
  }
  rewardBasedVideo->LoadAd(admob::AdRequest::Builder().Build(), rewardedVideoAndroidID);
}

bool AdmobAdsController::IsRewardedVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdmobAdsController::ShowRewardBasedVideo() {
  if (!IsRewardedVideoLoaded()) {
    Log::Info("Rewarded video not ready yet.");
    RequestRewardBasedVideo();
    return;
  }
  rewardBasedVideo->Show();
  // The reward arrives later, on the main thread, so emptying it now covers this showing.
  onRewarded = nullptr;
}

// If no video is loaded, the callback is dropped, not saved for the load started here.
void AdmobAdsController::ShowRewardBasedVideo(CompletionCallback _onRewarded) {
  if (!IsRewardedVideoLoaded()) {
    Log::Info("Rewarded video not ready yet.");
    RequestRewardBasedVideo();
    return;
  }
  // Stored before Show, so the reward handler finds this showing's callback and not an earlier
  // one.
  onRewarded = std::move(_onRewarded);
  rewardBasedVideo->Show();
}

void AdmobAdsController::HandleBannerFailedToLoad(const std::shared_ptr<admob::BannerView>&,
                                                  const admob::AdFailedToLoadEventArgs& args) {
  Log::Info("Banner Failed to load: " + args.Message);
  if (bannerRecheckCounter < kMaxAutomaticReloads) {
    RequestAndShowBanner(bannerPosition);
    ++bannerRecheckCounter;
  }
}

// Only logs: a closed banner is not reloaded, unlike a closed interstitial.
void AdmobAdsController::HandleBannerClosed(const std::shared_ptr<admob::BannerView>&, const admob::EventArgs&) {
  Log::Info("Banner Closed event received.");
}

void AdmobAdsController::HandleInterstitialFailedToLoad(const std::shared_ptr<admob::InterstitialAd>&,
                                                        const admob::AdFailedToLoadEventArgs& args) {
  Log::Info("Interstitial Failed to load: " + args.Message);
  if (interRecheckCounter < kMaxAutomaticReloads) {
    RequestInterstitial();
    ++interRecheckCounter;
  }
}

void AdmobAdsController::HandleInterstitialClosed(const std::shared_ptr<admob::InterstitialAd>&,
                                                  const admob::EventArgs&) {
  Log::Info("Interstitial Closed event received.");
  // An interstitial object serves one showing, so the next is fetched now. This reload does not
  // count towards the retry limit.
  RequestInterstitial();
}

void AdmobAdsController::HandleRewardBasedVideoRewarded(const std::shared_ptr<admob::RewardBasedVideoAd>&,
                                                        const admob::Reward&) {
  // A copy, so a callback that starts another showing cannot pull itself out from under its own call.
  if (CompletionCallback callback = onRewarded) callback();
  Log::Info("awarded");
  RequestRewardBasedVideo();
}

void AdmobAdsController::HandleRewardBasedVideoClosed(const std::shared_ptr<admob::RewardBasedVideoAd>&,
                                                      const admob::EventArgs&) {
  // Also covers a video closed early, which brings no reward event to trigger the next load.
  RequestRewardBasedVideo();
}

}  // namespace airtime
