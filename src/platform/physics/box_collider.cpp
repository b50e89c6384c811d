#include "platform/physics/box_collider.h"

namespace airtime {

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.halfExtents = glm::abs(size_) * 0.5f;
  return shape;
}

}  // namespace airtime
