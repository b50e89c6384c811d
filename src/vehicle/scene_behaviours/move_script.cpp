/*
 * Passes each listed prop to ReleaseBody on a player contact; a faulty entry is logged there and
 * the loop goes on to the next.
 */
#include "vehicle/scene_behaviours/move_script.h"

#include "platform/scene/reflection.h"
#include "vehicle/scene_behaviours/player_contact.h"

namespace airtime {

void MoveScript::Describe(TypeBuilder<MoveScript>& t) { t.Field("objects", &MoveScript::objects); }

void MoveScript::OnTriggerEnter(const Contact& contact) {
  if (!IsPlayerContact(contact)) return;
  for (const Ref<GameObject>& object : objects) ReleaseBody(object, *this, "objects");
}

}  // namespace airtime
