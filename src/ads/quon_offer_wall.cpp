#include "ads/quon_offer_wall.h"

#include "ads/ads_manager.h"
#include "platform/scene/reflection.h"
#include "state/game_manager.h"

namespace airtime {

void Quon_OfferWall::Describe(TypeBuilder<Quon_OfferWall>& t) {
  t.Field("OfferWall", &Quon_OfferWall::OfferWall);
  t.Operation("ShowRewardedVideo", &Quon_OfferWall::ShowRewardedVideo);
  t.Operation("RewardedVideoCompleted", &Quon_OfferWall::RewardedVideoCompleted);
}

void Quon_OfferWall::Start() {
  if (!OfferWall) return;
  OfferWall->SetActive(false);
  // The panel may be this component's own object, which has just stopped running routines.
  if (!GameManager::Instance().SessionAd && IsActiveAndEnabled()) StartRoutine(CheckRewardedVideo());
}

Routine Quon_OfferWall::CheckRewardedVideo() { co_await WaitForSeconds(2); }

void Quon_OfferWall::ShowRewardedVideo() {
  // The reward may arrive after this scene is gone; the offer still counts, the panel is left alone.
  Ref<Quon_OfferWall> self(this);
  AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Placement, [self] {
    if (self)
      self->RewardedVideoCompleted();
    else
      GameManager::Instance().SessionAd = true;
  });
}

void Quon_OfferWall::RewardedVideoCompleted() {
  GameManager::Instance().SessionAd = true;
  if (OfferWall) OfferWall->SetActive(false);
}

}  // namespace airtime
