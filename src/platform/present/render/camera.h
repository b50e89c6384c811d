#pragma once
// The camera the world is seen through: perspective with a vertical field of view, clip planes and
// what fills the background (a sky gradient or a flat colour). Holds state only; headless nothing draws.

#include <cstdint>
#include <glm/mat4x4.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/enum_names.h"

namespace airtime {

template <typename T>
class TypeBuilder;

using Matrix4 = glm::mat4;

enum class CameraClear : int32_t {
  Sky,         // a vertical gradient from the ground colour through the horizon to the zenith
  SolidColor,  // the background colour
};

class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& t);
  const char* TypeName() const override { return "Camera"; }

  // The camera on the active object tagged "MainCamera", else the first active camera; null if none.
  static Camera* Main();

  float fieldOfView = 60;  // vertical, degrees; held to 1..179 when projecting
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClear clearFlags = CameraClear::Sky;
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  Color skyTopColor = Color::FromBytes(70, 130, 200);
  Color skyHorizonColor = Color::FromBytes(190, 215, 235);
  Color groundColor = Color::FromBytes(90, 85, 80);

  Matrix4 ViewMatrix() const;
  // OpenGL clip space (depth -1 to 1) for a viewport of the given width / height.
  Matrix4 ProjectionMatrix(float aspect) const;
  // Screen pixels from the top-left corner of a `width` x `height` viewport; z is the distance in
  // front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& world, float width, float height) const;
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::CameraClear> {
  static constexpr airtime::EnumName<airtime::CameraClear> kEntries[] = {
      {airtime::CameraClear::Sky, "Sky"}, {airtime::CameraClear::SolidColor, "SolidColor"}};
};
