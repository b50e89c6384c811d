#pragma once
// Looks after an offer panel inviting the player to watch a rewarded video. A paid-out video closes
// the panel and records the completed offer in GameManager.SessionAd; nothing else is granted.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Quon_OfferWall final : public Component {
 public:
  static void Describe(TypeBuilder<Quon_OfferWall>& t);
  const char* TypeName() const override { return "Quon_OfferWall"; }

  // The panel; unset means the scene has no offer.
  Ref<GameObject> OfferWall;

  // The watch button: asks for a video, second network first. The panel stays open meanwhile.
  void ShowRewardedVideo();
  // The completion callback of a paid-out video.
  void RewardedVideoCompleted();

 protected:
  void Start() override;

 private:
  // Waits 2 seconds and ends; whether the panel should then open by itself is undecided, so it
  // opens only from scene controls.
  Routine CheckRewardedVideo();
};

}  // namespace airtime
