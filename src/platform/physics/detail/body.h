#pragma once
// One Bullet collision object and what it stands for in the scene. Every Bullet object's user
// pointer is its Body, so a contact or a ray hit maps straight back to components.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace airtime {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace airtime

namespace airtime::physics_detail {

struct Body {
  uint32_t id = 0;  // unique for the world's lifetime; contact pairs are keyed by it
  GameObject* object = nullptr;
  Transform* transform = nullptr;
  // A rigid body's own body holds its solid colliders in a compound; a collider body holds one
  // collider (static, a trigger, or a mesh) and may ride on the object's rigid body.
  Rigidbody* rigidbody = nullptr;
  Collider* collider = nullptr;
  bool ownRigid = false;
  bool trigger = false;
  Vector3 localOffset{0, 0, 0};  // the Bullet origin in the object's local space (centre of mass or collider centre)

  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // compound children
  std::vector<Collider*> partColliders;                  // by compound child index
  std::unique_ptr<btTriangleMesh> meshData;
  std::unique_ptr<btCollisionObject> object3d;

  uint64_t syncedVersion = ~uint64_t{0};  // the transform version the body was last placed from / wrote
  int layer = 0;                          // the layer the Bullet filters use (0 for an out-of-range object layer)
  int objectLayer = 0;                    // the object's layer when the body was filed, to notice changes
  bool inWorld = false;
  bool watched = false;         // a static body: its transform is watched for moves (Transform::Watch)
  bool kinematicFiled = false;  // the kinematic flag Bullet was last given
  bool neverSleep = false;      // vehicle chassis: driven by wheel forces Bullet does not see as contacts
  bool dynamic = false;         // cached Dynamic(), refreshed when the rigid body's settings are applied

  // The course's static solid pieces are two Bullet objects per layer: a compound whose child i is
  // the box, sphere or capsule pieces[i], and one triangle mesh whose part k is meshPieces[k].
  // Bullet then walks two objects instead of hundreds each step. Each piece keeps its own Body
  // (collider, tag, contact pairs) outside Bullet's lists.
  std::vector<Body*> pieces;      // on a course compound: its pieces by child index
  std::vector<Body*> meshPieces;  // on a course mesh: its pieces by part
  bool merged = false;            // a piece filed in its layer's course body

  btRigidBody* Rigid() const { return ownRigid ? static_cast<btRigidBody*>(object3d.get()) : nullptr; }
  // Simulated by Bullet: a rigid body's own body that is not kinematic.
  bool Dynamic() const { return dynamic; }
  // The collider a compound child index (or a lone body) stands for.
  Collider* ColliderAt(int childIndex) const;
  // The piece a contact point or ray hit names: Bullet gives a compound's child as (-1, child) and
  // a triangle as (part, triangle). Anything but a course body stands for itself.
  const Body& PieceAt(int partId, int index) const;
};

inline Body* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

}  // namespace airtime::physics_detail
