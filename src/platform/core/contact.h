#pragma once
// What a component learns about the other side of a trigger or collision contact.
// Valid only during the callback; keep a Ref if the other object is needed later.

#include "platform/core/math.h"

namespace airtime {

class GameObject;
class Component;

struct Contact {
  GameObject* other = nullptr;          // the other collider's scene object
  Component* otherCollider = nullptr;   // the other collider component
  Component* otherRigidbody = nullptr;  // the other side's rigid body, when it has one
  Vector3 point{0, 0, 0};               // a world contact point (collisions only)
  Vector3 normal{0, 0, 0};              // pointing from the other object towards this one
  Vector3 relativeVelocity{0, 0, 0};
};

}  // namespace airtime
