#include "platform/physics/mesh_collider.h"

#include "platform/scene/reflection.h"

namespace airtime {

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
  t.Include<Collider>();
  t.Field("mesh", &MeshCollider::mesh_);
  t.Field("preset", &MeshCollider::preset_);
  t.Field("presetSize", &MeshCollider::presetSize_);
}

void MeshCollider::Awake() {
  // Scene fields are set before Awake and the body is built at OnEnable, right after.
  if (preset_ == Preset::Wedge) mesh_ = TriangleMesh::Wedge(presetSize_);
  if (preset_ == Preset::Box) mesh_ = TriangleMesh::Box(presetSize_);
}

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
