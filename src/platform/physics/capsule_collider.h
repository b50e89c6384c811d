#pragma once
#include "platform/physics/collider.h"

namespace airtime {

// A capsule along one local axis; Height is end to end, caps included.
class CapsuleCollider final : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  ColliderShape Shape() const override;
  const char* TypeName() const override { return "CapsuleCollider"; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Direction::Y;
};

}  // namespace airtime
