#pragma once
// A trigger zone on the course that, when the player's vehicle enters it, replays the tween animation
// of another object from its beginning (a swinging gate, a rising block). Every entry replays it.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Moving_Object final : public Component {
 public:
  static void Describe(TypeBuilder<Moving_Object>& t);
  const char* TypeName() const override { return "Moving_Object"; }

  // Carries the TweenAnimation to replay.
  Ref<GameObject> obj;

 protected:
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace airtime
