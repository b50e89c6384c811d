/*
 * Picks out the player's contacts and frees props for the zones that let them go. The zone and
 * field name are passed in for the log text, so one helper serves several components.
 */
#include "vehicle/scene_behaviours/player_contact.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace airtime {

// The null test must come first, as the tag is read through `contact.other`.
bool IsPlayerContact(const Contact& contact) { return contact.other && contact.other->Tag() == "Player"; }

Rigidbody* ReleaseBody(const Ref<GameObject>& object, const Component& zone, const char* field) {
  GameObject* target = object.Get();
  std::string where = std::string(zone.TypeName()) + " on '" + zone.GetGameObject().Path() + "'";
  if (!target) {
    Log::Error(where + ": an entry of '" + field + "' is empty or destroyed; it is skipped");
    return nullptr;
  }
  Rigidbody* body = target->GetComponent<Rigidbody>();
  if (!body) {
    Log::Error(where + ": '" + target->Path() + "' in '" + field + "' has no Rigidbody; it is skipped");
    return nullptr;
  }
  body->SetIsKinematic(false);
  return body;
}

}  // namespace airtime
