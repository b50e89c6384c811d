#pragma once
// The camera the world is seen through: perspective with a vertical field of view, clip planes and
// what fills the background (a sky gradient or a flat colour). Holds state only; headless nothing draws.

#include <glm/mat4x4.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

using Matrix4 = glm::mat4;

enum class CameraClear {
  Sky,         // a vertical gradient from the ground colour through the horizon to the zenith
  SolidColor,  // the background colour
};

class Camera : public Component {
 public:
  const char* TypeName() const override { return "Camera"; }

  // The camera on the active object tagged "MainCamera", else the first active camera; null if none.
  static Camera* Main();

  float FieldOfView() const { return fieldOfView_; }
  // Vertical, in degrees; kept within (1, 179) so the projection stays finite.
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return near_; }
  float FarClipPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane);

  CameraClear ClearFlags() const { return clear_; }
  void SetClearFlags(CameraClear clear) { clear_ = clear; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }
  Color SkyTopColor() const { return skyTop_; }
  Color SkyHorizonColor() const { return skyHorizon_; }
  Color GroundColor() const { return ground_; }
  void SetSkyColors(Color top, Color horizon, Color ground);

  Matrix4 ViewMatrix() const;
  // OpenGL clip space (depth -1 to 1) for a viewport of the given width / height.
  Matrix4 ProjectionMatrix(float aspect) const;
  // Screen pixels from the top-left corner of a `width` x `height` viewport; z is the distance in
  // front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& world, float width, float height) const;

 private:
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  CameraClear clear_ = CameraClear::Sky;
  Color background_ = Color::FromBytes(49, 77, 121);
  Color skyTop_ = Color::FromBytes(70, 130, 200);
  Color skyHorizon_ = Color::FromBytes(190, 215, 235);
  Color ground_ = Color::FromBytes(90, 85, 80);
};

}  // namespace airtime
