/*
 * Describes a sphere by its radius alone and signals the collider base whenever SetRadius changes
 * it.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>

#include "platform/scene/reflection.h"

namespace airtime {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Include<Collider>();
  t.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // A negative radius counts by its size: -0.5 gives 0.5.
  shape.radius = std::fabs(radius_);
  return shape;
}

}  // namespace airtime
