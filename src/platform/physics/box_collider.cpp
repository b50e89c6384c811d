/*
 * Keeps the box's full edge lengths, reports them as half extents and signals each SetSize through
 * ShapeChanged.
 */
#include "platform/physics/box_collider.h"

#include "platform/scene/reflection.h"

namespace airtime {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Include<Collider>();
  t.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // Signs are dropped: (2, -4, 1) gives (1, 2, 0.5).
  shape.halfExtents = glm::abs(size_) * 0.5f;
  return shape;
}

}  // namespace airtime
