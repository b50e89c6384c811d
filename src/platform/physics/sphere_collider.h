/*
 * Adds a sphere shape to the colliders: callers read the radius directly but change it through
 * SetRadius, and it starts at 0.5.
 */
#pragma once
#include "platform/physics/collider.h"

namespace airtime {

class SphereCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider>& t);  // the collider's fields and "radius"
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;
  const char* TypeName() const override { return "SphereCollider"; }

 private:
  float radius_ = 0.5f;
};

}  // namespace airtime
