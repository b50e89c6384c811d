#include "packages/admob/reward_based_video_ad.h"

#include <mutex>

#include "packages/admob/ad_network.h"
#include "platform/core/worker_thread.h"

namespace airtime::admob {
namespace {
std::mutex gSharedMutex;
std::shared_ptr<RewardBasedVideoAd>& Shared() {
  static std::shared_ptr<RewardBasedVideoAd> shared;
  return shared;
}
}  // namespace

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
  std::lock_guard lock(gSharedMutex);
  if (!Shared()) Shared().reset(new RewardBasedVideoAd());
  return Shared();
}

void RewardBasedVideoAd::ResetShared() {
  std::lock_guard lock(gSharedMutex);
  Shared().reset();
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string&) {
  AdNetwork::ScheduleLoad(&AdNetworkStats::rewardedLoads,
                          [self = shared_from_this()](bool filled, const std::string& message) {
                            if (!filled) {
                              self->OnAdFailedToLoad.Raise(self, {message});
                              return;
                            }
                            self->loaded_ = true;
                            self->OnAdLoaded.Raise(self, {});
                          });
}

void RewardBasedVideoAd::Show() {
  if (!loaded_.exchange(false)) return;
  auto self = shared_from_this();
  AdNetwork::Worker().Schedule(0, [self] { self->OnAdOpening.Raise(self, {}); });
  AdNetwork::Present(FullScreenKind::RewardedVideo, [self](ShowResult result) {
    if (result == ShowResult::Finished) self->OnAdRewarded.Raise(self, Reward{"coins", 1});
    self->OnAdClosed.Raise(self, {});
  });
}

}  // namespace airtime::admob
