/*
 * Stores the capsule's dimensions as given and signals each change through ShapeChanged; signs are
 * dropped only when Shape builds the description.
 */
#include "platform/physics/capsule_collider.h"

#include <cmath>

#include "platform/scene/reflection.h"

namespace airtime {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Include<Collider>();
  t.Field("radius", &CapsuleCollider::radius_);
  t.Field("height", &CapsuleCollider::height_);
  t.Field("direction", &CapsuleCollider::direction_);
}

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
  // Relies on Direction's values matching the axis numbers 0, 1 and 2; renumbering the enum would
  // turn the capsule.
  shape.axis = static_cast<int>(direction_);
  return shape;
}

}  // namespace airtime
