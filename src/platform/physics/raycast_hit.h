#pragma once
// What a raycast reports about the first collider it meets.

#include "platform/core/math.h"

namespace airtime {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  float distance = 0;                // from the ray origin, in metres
  Vector3 point{0, 0, 0};            // world point where the ray meets the surface
  Vector3 normal{0, 0, 0};           // world surface normal at that point, unit length
  Collider* collider = nullptr;      // the collider hit
  Rigidbody* rigidbody = nullptr;    // the rigid body that collider moves with, if any
  GameObject* gameObject = nullptr;  // the collider's scene object
};

// Whether a raycast reports trigger colliders.
enum class QueryTriggers {
  Ignore,   // triggers are passed through (the usual choice for ground probes)
  Collide,  // triggers are hit like solid colliders
};

}  // namespace airtime
