#include "platform/physics/sphere_collider.h"

#include <cmath>

namespace airtime {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = std::fabs(radius_);
  return shape;
}

}  // namespace airtime
