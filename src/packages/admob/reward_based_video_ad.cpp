/*
 * Keeps one ad object for the whole process, built on first use, and ties its loads and showings
 * to the full-screen base; a showing that ends as Finished also raises the reward event.
 */
#include "packages/admob/reward_based_video_ad.h"

#include <mutex>

namespace airtime::admob {
namespace {
std::mutex gSharedMutex;
std::shared_ptr<RewardBasedVideoAd>& SharedObject() {
  static std::shared_ptr<RewardBasedVideoAd> shared;
  return shared;
}
}  // namespace

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
  std::lock_guard lock(gSharedMutex);
  // Built with new because make_shared could not reach the private constructor.
  if (!SharedObject()) SharedObject().reset(new RewardBasedVideoAd());
  return SharedObject();
}

void RewardBasedVideoAd::ResetShared() {
  std::lock_guard lock(gSharedMutex);
  // Holders of the old pointer keep that object alive; the next Instance() builds another.
  SharedObject().reset();
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  AdNetwork::LogRequest("rewarded video", adUnitId);
  StartLoad(&AdNetworkStats::rewardedLoads);
}

void RewardBasedVideoAd::Show() {
  StartShow(FullScreenKind::RewardedVideo, [](const std::shared_ptr<RewardBasedVideoAd>& self, ShowResult result) {
    if (result == ShowResult::Finished) self->OnAdRewarded.Raise(self, Reward{"coins", 1});
  });
}

}  // namespace airtime::admob
