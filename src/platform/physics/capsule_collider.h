#pragma once
#include "platform/physics/collider.h"
#include "platform/scene/enum_names.h"

namespace airtime {

// A capsule along one local axis; Height is end to end, caps included.
class CapsuleCollider final : public Collider {
 public:
  enum class Direction : int32_t { X = 0, Y = 1, Z = 2 };
  // The collider's fields and "radius", "height", "direction" ("X", "Y", "Z").
  static void Describe(TypeBuilder<CapsuleCollider>& t);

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

template <>
struct EnumNames<CapsuleCollider::Direction> {
  static constexpr EnumName<CapsuleCollider::Direction> kEntries[] = {
      {CapsuleCollider::Direction::X, "X"}, {CapsuleCollider::Direction::Y, "Y"}, {CapsuleCollider::Direction::Z, "Z"}};
};

}  // namespace airtime
