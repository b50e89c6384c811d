/*
 * Replays a stored run on a vehicle look-alike while the player drives. Start hides all the
 * ghosts, the first LateUpdate picks a recording and binds the matching ghost, and later ones pose
 * it at the recorder's run time and fade it by distance. GhostBody does the posing and holds the
 * wheel references; GhostCar decides what is played and how visible it is.
 */
#include "gameplay/records/ghost_car.h"

#include <algorithm>
#include <cmath>

#include "gameplay/records/ghost_store.h"
#include "gameplay/records/run_recorder.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/scene/reflection.h"
#include "platform/storage/preferences.h"

namespace airtime {

void GhostBody::Bind(GameObject* ghost, const VehicleController* car) {
  ghost_ = ghost;
  wheels_.clear();
  if (!ghost || !car) return;
  // A wheel without a counterpart still gets an empty slot, so that index i here and in a pose's
  // wheel list mean the same wheel.
  for (const VehicleWheel& wheel : car->Wheels()) {
    const Transform* model = wheel.GetTransform();
    Transform* mine = model ? ghost->GetTransform().Find(model->Owner().Name()) : nullptr;
    if (mine && model) mine->SetLocalPosition(model->LocalPosition());
    wheels_.emplace_back(mine);
  }
}

void GhostBody::Place(const GhostPose& pose) {
  GameObject* ghost = ghost_.Get();
  if (!ghost) return;
  ghost->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  // Stops at the shorter list, so a recording with fewer wheels leaves the rest unturned. Spin is
  // applied first and steering second; the other way round, the steering axis would roll with the
  // wheel.
  for (size_t i = 0; i < wheels_.size() && i < pose.wheels.size(); ++i)
    if (Transform* wheel = wheels_[i].Get())
      wheel->SetLocalRotation(AngleAxis(pose.wheels[i].steerDegrees, Vectors::Up) *
                              AngleAxis(pose.wheels[i].spinDegrees, Vectors::Right));
}

void GhostBody::SetAlpha(float alpha) {
  if (GameObject* ghost = ghost_.Get())
    for (MeshRenderer* r : ghost->GetComponentsInChildren<MeshRenderer>(true)) {
      Color c = r->material.GetColor();
      c.a = alpha;
      r->material.SetColor(c);
      r->castShadows = alpha >= 1.0f;  // a see-through ghost casts none
      // Paint with zero alpha is left at zero, so an unpainted part does not gain a tint.
      if (r->paintColor.a > 0) r->paintColor.a = alpha;
    }
}

void GhostCar::Describe(TypeBuilder<GhostCar>& t) {
  t.Field("ghosts", &GhostCar::ghosts);
  t.Field("alpha", &GhostCar::alpha);
}

bool GhostCar::Enabled() { return Preferences::GetInt(kPreference, 1) != 0; }

void GhostCar::Start() {
  for (const Ref<GameObject>& g : ghosts)
    if (g) g->SetActive(false);
}

// Each early return leaves recording_ empty, which LateUpdate takes as no ghost to drive.
void GhostCar::Begin() {
  const RunRecorder* run = RunRecorder::Running();
  if (!run || !Enabled()) return;
  const int vehicle = run->Vehicle();
  if (vehicle < 0 || vehicle >= static_cast<int>(ghosts.size()) || !ghosts[static_cast<size_t>(vehicle)]) return;
  recording_ = ghost_store::LoadBest(run->Family(), run->Level(), vehicle);
  fromDeveloper_ = !recording_;
  // The developer's run is looked up without a vehicle, yet it plays on the ghost of the player's
  // own vehicle.
  if (!recording_) recording_ = ghost_store::LoadDeveloper(run->Family(), run->Level());
  // A recording without samples counts as none, so Playing() stays false and no ghost appears.
  if (!recording_ || recording_->SampleCount() == 0) {
    recording_.reset();
    return;
  }
  GameObject* ghost = ghosts[static_cast<size_t>(vehicle)].Get();
  ghost->SetActive(true);
  body_.Bind(ghost, VehicleController::ActivePlayer());
  shownAlpha_ = alpha;
  body_.SetAlpha(alpha);
  body_.Place(recording_->At(0));
  Log::Info(std::string("Ghost: racing ") + (fromDeveloper_ ? "the developer's run" : "your best run") + " of " +
            std::to_string(recording_->runTime) + " s");
}

void GhostCar::LateUpdate() {
  if (!begun_) {
    // Set before the call, so Begin gets one try, whether or not it finds a run.
    begun_ = true;
    Begin();
  }
  const RunRecorder* run = RunRecorder::Running();
  if (!recording_ || !run || suspended_) return;
  body_.Place(recording_->At(run->RunSeconds()));
  FadeNearThePlayer();
}

void GhostCar::FadeNearThePlayer() {
  const VehicleController* car = VehicleController::ActivePlayer();
  GameObject* ghost = body_.Object();
  if (!car || !ghost) return;
  // Nearer than kFar metres the ghost fades, to a trace at kNear: level with the car, or between it
  // and the camera, it would otherwise muddy the player's own car.
  constexpr float kNear = 1.5f, kFar = 6.0f, kTrace = 0.15f;
  const float d = glm::distance(ghost->GetTransform().Position(), car->GetTransform().Position());
  // With alpha 0.35, a distance of 3.75 m gives t = 0.5 and an alpha of 0.35 * 0.575, about 0.2;
  // at 1.5 m or less it is about 0.05.
  const float t = std::clamp((d - kNear) / (kFar - kNear), 0.0f, 1.0f);
  const float want = alpha * (kTrace + (1 - kTrace) * t);
  // Materials are rewritten only on a visible change, not every frame the distance moves.
  const bool atEnd = t == 0 || t == 1;
  // The two ends are applied exactly, or the ghost could stop just short of full or trace alpha.
  // The -1 set by Suspend(false) differs enough from any wanted value to force a rewrite.
  if (want == shownAlpha_ || (!atEnd && std::abs(want - shownAlpha_) < 0.01f)) return;
  shownAlpha_ = want;
  body_.SetAlpha(want);
}

}  // namespace airtime
