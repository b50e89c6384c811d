#include "platform/physics/capsule_collider.h"

#include <cmath>

namespace airtime {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = std::fabs(radius_);
  shape.height = std::fabs(height_);
  shape.axis = static_cast<int>(direction_);
  return shape;
}

}  // namespace airtime
