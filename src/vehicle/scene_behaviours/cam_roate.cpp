#include "vehicle/scene_behaviours/cam_roate.h"

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/present/input/input.h"
#include "platform/present/render/camera.h"
#include "platform/scene/reflection.h"

namespace airtime {

void CamRoate::Describe(TypeBuilder<CamRoate>& t) {
  t.Field("cameraRotateSpeed", &CamRoate::cameraRotateSpeed);
  t.Field("minFOV", &CamRoate::minFOV);
  t.Field("maxFOV", &CamRoate::maxFOV);
  t.Field("vehicleRoot", &CamRoate::vehicleRoot);
  t.Field("x", &CamRoate::x);
}

void CamRoate::Update() {
  const float dt = Time::DeltaTime();
  Camera* camera = Camera::Main();
  if (Input::TouchCount() == 1) {
    // A finger that is down but still (or just landed or lifted) keeps the orbit as it is.
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Moved) {
      const float drag = Clamp(touch.deltaPosition.x, -kMaxDragPixels, kMaxDragPixels);
      x = Lerp(x, drag * cameraRotateSpeed, 3 * dt);
      if (camera) {
        camera->fieldOfView = Clamp(camera->fieldOfView, minFOV, maxFOV);
        camera->fieldOfView = Lerp(camera->fieldOfView, maxFOV, dt);
      }
    }
  } else {
    // No finger, or a pinch: drift back to the slow idle turn.
    x = Lerp(x, cameraRotateSpeed * kIdleDriftShare, 3 * dt);
    if (camera) camera->fieldOfView = Lerp(camera->fieldOfView, maxFOV, dt);
  }

  Transform* root = vehicleRoot.Get();
  if (!root) {
    if (!reportedNoRoot_)
      Log::Error("CamRoate on '" + GetGameObject().Path() + "': 'vehicleRoot' is not set; the camera does not orbit");
    reportedNoRoot_ = true;
    return;
  }
  GetTransform().RotateAround(root->Position(), Vectors::Up, x);
}

}  // namespace airtime
