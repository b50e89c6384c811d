#include "platform/present/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace airtime {

Camera* Camera::Main() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  for (GameObject* tagged : engine->FindGameObjectsWithTag("MainCamera"))
    if (Camera* camera = tagged->GetComponent<Camera>(); camera && camera->IsActiveAndEnabled()) return camera;
  return engine->FindObjectOfType<Camera>();
}

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = Clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  near_ = std::max(nearPlane, 1e-4f);
  far_ = std::max(farPlane, near_ * 1.001f);
}

void Camera::SetSkyColors(Color top, Color horizon, Color ground) {
  skyTop_ = top;
  skyHorizon_ = horizon;
  ground_ = ground;
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  Vector3 eye = t.Position();
  return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(fieldOfView_ * kDegToRad, aspect > 0 ? aspect : 1.0f, near_, far_);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float width, float height) const {
  Vector4 view = ViewMatrix() * Vector4(world, 1);
  Vector4 clip = ProjectionMatrix(width / height) * view;
  float w = clip.w != 0 ? clip.w : 1e-6f;
  return {(clip.x / w * 0.5f + 0.5f) * width, (0.5f - clip.y / w * 0.5f) * height, view.z};
}

}  // namespace airtime
