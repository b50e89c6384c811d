/*
 * Finds the camera to view through and builds its left-handed view and OpenGL projection matrices.
 * WorldToScreenPoint runs a point through both, so it agrees with anything drawn with the same
 * matrices and viewport shape.
 */
#include "platform/present/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/reflection.h"

namespace airtime {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("skyTopColor", &Camera::skyTopColor);
  t.Field("skyHorizonColor", &Camera::skyHorizonColor);
  t.Field("groundColor", &Camera::groundColor);
}

Camera* Camera::Main() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  // An inactive or disabled tagged camera is passed over, and the search goes on to the next
  // tagged object.
  for (GameObject* tagged : engine->FindGameObjectsWithTag("MainCamera"))
    if (Camera* camera = tagged->GetComponent<Camera>(); camera && camera->IsActiveAndEnabled()) return camera;
  return engine->FindObjectOfType<Camera>();
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  Vector3 eye = t.Position();
  return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  // Scene values and eased fields of view may stray; the projection must stay finite.
  float fov = IsFinite(Vector3{fieldOfView, 0, 0}) ? Clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
  // Keeps 0 < near < far, or the depth terms would divide by zero. Near 0.3 with far 0.1 gives a
  // far plane of 0.3003.
  float nearPlane = std::max(nearClipPlane, 1e-4f);
  float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(fov * kDegToRad, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float width, float height) const {
  Vector4 view = ViewMatrix() * Vector4(world, 1);
  Vector4 clip = ProjectionMatrix(width / height) * view;
  float w = clip.w != 0 ? clip.w : 1e-6f;
  // Clip y points up and screen y down, so y is flipped: at height 600, a clip.y / w of 1 gives 0
  // and -1 gives 600.
  return {(clip.x / w * 0.5f + 0.5f) * width, (0.5f - clip.y / w * 0.5f) * height, view.z};
}

}  // namespace airtime
