#include "platform/physics/mesh_collider.h"

namespace airtime {

void MeshCollider::SetMesh(TriangleMesh mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  shape.mesh = &mesh_;
  return shape;
}

}  // namespace airtime
