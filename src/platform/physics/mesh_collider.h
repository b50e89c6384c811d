#pragma once
// A static triangle mesh, for course pieces. It always stays a surface of its own: on an object
// with a Rigidbody it follows the object but is not part of the simulated body (Bullet does not
// simulate moving concave meshes).

#include "platform/physics/collider.h"
#include "platform/scene/enum_names.h"

namespace airtime {

class MeshCollider final : public Collider {
 public:
  // Where the triangles come from: a scene file lists them, or names a standard piece and its size.
  enum class Preset : int32_t {
    Custom,  // the "mesh" field's triangles
    Wedge,   // TriangleMesh::Wedge(presetSize)
    Box,     // TriangleMesh::Box(presetSize)
  };
  // The collider's fields and "mesh", "preset", "presetSize".
  static void Describe(TypeBuilder<MeshCollider>& t);
  const TriangleMesh& Mesh() const { return mesh_; }
  void SetMesh(TriangleMesh mesh);
  ColliderShape Shape() const override;
  const char* TypeName() const override { return "MeshCollider"; }

 protected:
  void Awake() override;

 private:
  TriangleMesh mesh_;
  Preset preset_ = Preset::Custom;
  Vector3 presetSize_{1, 1, 1};
};

template <>
struct EnumNames<MeshCollider::Preset> {
  static constexpr EnumName<MeshCollider::Preset> kEntries[] = {{MeshCollider::Preset::Custom, "Custom"},
                                                                {MeshCollider::Preset::Wedge, "Wedge"},
                                                                {MeshCollider::Preset::Box, "Box"}};
};

}  // namespace airtime
