/*
 * Restarts the tween found on `obj` when the player touches the zone, looking it up afresh at each
 * contact.
 */
#include "vehicle/scene_behaviours/moving_object.h"

#include "packages/tweening/tween_animation.h"
#include "platform/core/log.h"
#include "platform/scene/reflection.h"
#include "vehicle/scene_behaviours/player_contact.h"

namespace airtime {

void Moving_Object::Describe(TypeBuilder<Moving_Object>& t) { t.Field("obj", &Moving_Object::obj); }

void Moving_Object::OnTriggerEnter(const Contact& contact) {
  if (!IsPlayerContact(contact)) return;
  GameObject* target = obj.Get();
  TweenAnimation* animation = target ? target->GetComponent<TweenAnimation>() : nullptr;
  // Both faults share this branch: with no target the text stays "is not set", while a target
  // without the animation is named by its path.
  if (!animation) {
    std::string problem = "is not set";
    if (target) problem = std::string("'").append(target->Path()).append("' has no TweenAnimation");
    Log::Error("Moving_Object on '" + GetGameObject().Path() + "': 'obj' " + problem + "; nothing to replay");
    return;
  }
  animation->Restart();
}

}  // namespace airtime
