#pragma once
// Shared pieces of the course props that react when the player's vehicle drives into their zone.

#include <vector>

#include "platform/core/contact.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace airtime {

class Component;
class Rigidbody;

// The player's vehicle is whatever carries the tag "Player" on the collider that touched the zone.
bool IsPlayerContact(const Contact& contact);

// Makes the object's rigid body free (non-kinematic) and returns it. A missing object or body is a
// scene fault: logged against `zone`, and null is returned so the caller skips that entry.
Rigidbody* ReleaseBody(const Ref<GameObject>& object, const Component& zone, const char* field);

}  // namespace airtime
