#pragma once
#include "platform/physics/collider.h"

namespace airtime {

class BoxCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider>& t);  // the collider's fields and "size"
  // Full edge lengths in local space.
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& size);
  ColliderShape Shape() const override;
  const char* TypeName() const override { return "BoxCollider"; }

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace airtime
