/*
 * Turns a collider's local geometry into a Bullet shape with the scale already applied. Boxes,
 * spheres and capsules use the scale's magnitude, while meshes are checked first and then copied
 * triangle by triangle.
 */
#include "platform/physics/detail/shape_builder.h"

#include <algorithm>

#include "platform/physics/detail/bullet_math.h"

namespace airtime::physics_detail {

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const Vector3& scale,
                                             std::unique_ptr<btTriangleMesh>& meshData, std::string& problem) {
  Vector3 s = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(shape.halfExtents * s));
    case ColliderShape::Kind::Sphere:
      // A sphere cannot stretch, so the largest axis scale decides: radius 0.5 at scale (1, 3, 2)
      // gives 1.5.
      return std::make_unique<btSphereShape>(shape.radius * std::max({s.x, s.y, s.z}));
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(shape.axis, 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
      // The larger scale across the axis widens the capsule. With radius 0.5, height 2, axis y and
      // scale (2, 3, 1), the radius is 1 and the straight part 6 - 2 = 4; a capsule shorter than
      // its caps gets 0.
      float radius = shape.radius * across;
      // Bullet measures the straight part only; the caps add a radius at each end.
      float straight = std::max(shape.height * s[axis] - 2 * radius, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ColliderShape::Kind::Mesh: {
      if (!shape.mesh) {
        problem = "it has no mesh";
        return nullptr;
      }
      problem = shape.mesh->Problem();
      if (!problem.empty()) return nullptr;
      meshData = std::make_unique<btTriangleMesh>();
      const auto& v = shape.mesh->vertices;
      const auto& t = shape.mesh->triangles;
      // Vertices take the signed scale, so a negative axis mirrors the mesh. Leftover indices
      // short of a full triangle are ignored.
      for (size_t i = 0; i + 2 < t.size(); i += 3)
        meshData->addTriangle(ToBt(v[t[i]] * scale), ToBt(v[t[i + 1]] * scale), ToBt(v[t[i + 2]] * scale));
      return std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
    }
  }
  return nullptr;
}

}  // namespace airtime::physics_detail
