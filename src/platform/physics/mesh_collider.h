#pragma once
// A static triangle mesh, for course pieces. It always stays a surface of its own: on an object
// with a Rigidbody it follows the object but is not part of the simulated body (Bullet does not
// simulate moving concave meshes).

#include "platform/physics/collider.h"

namespace airtime {

class MeshCollider final : public Collider {
 public:
  const TriangleMesh& Mesh() const { return mesh_; }
  void SetMesh(TriangleMesh mesh);
  ColliderShape Shape() const override;
  const char* TypeName() const override { return "MeshCollider"; }

 private:
  TriangleMesh mesh_;
};

}  // namespace airtime
