#pragma once
// Bullet shapes for collider geometry, with the object's scale baked in.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "platform/physics/collider.h"

namespace airtime::physics_detail {

// Returns nullptr and fills `problem` when the geometry cannot be used (a broken mesh).
// A mesh keeps its triangles in `meshData`, which must outlive the shape.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const Vector3& scale,
                                             std::unique_ptr<btTriangleMesh>& meshData, std::string& problem);

}  // namespace airtime::physics_detail
