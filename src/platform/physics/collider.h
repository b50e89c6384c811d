#pragma once
// Base of the collider components. A collider on an object with a Rigidbody moves with that body
// (triggers ride along as their own sensor); a collider without one is static and stays where its
// object is (a move of the object by code is picked up at the next physics step).

#include <memory>

#include "platform/core/component.h"
#include "platform/physics/triangle_mesh.h"

namespace airtime {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct Body;
}

// The geometry of a collider in its object's local space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                    // sphere, capsule
  float height = 2.0f;                    // capsule, end to end including the caps
  int axis = 1;                           // capsule: 0 x, 1 y, 2 z
  const TriangleMesh* mesh = nullptr;     // mesh
};

template <typename T>
class TypeBuilder;

class Collider : public Component {
 public:
  // Scene-file fields: "isTrigger", "center".
  static void Describe(TypeBuilder<Collider>& t);
  ~Collider() override;

  // A trigger reports OnTriggerEnter to both sides and never pushes anything.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape from the object's origin, in local space.
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The Rigidbody this collider moves with, or nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;
  const char* TypeName() const override { return "Collider"; }

  virtual ColliderShape Shape() const = 0;

 protected:
  Collider() { SkipFrameHooks(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Subclasses call this after a size change so the world rebuilds the shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vector3 center_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;         // set while the collider is in a world
  physics_detail::Body* body_ = nullptr;  // its own body (static or trigger); null inside a compound
};

}  // namespace airtime
