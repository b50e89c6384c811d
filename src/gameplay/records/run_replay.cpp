/*
 * Plays a recorded run back on the ghost body that matches the vehicle driven. Play copies the
 * recording, swaps the driven car and panels for the replay's own objects and seeks to the first
 * movement; Exit swaps them back. In between, at_ is the one piece of playback state: Update moves
 * it, Seek sets it, and Show derives the car's pose, the camera and the status text from it. Play
 * has to come first, because it binds the body that Show places.
 */
#include "gameplay/records/run_replay.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/driving/chase_camera.h"
#include "gameplay/hud/hud_sources.h"
#include "gameplay/records/medals.h"
#include "gameplay/records/run_recorder.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

void TracksideCamera::Describe(TypeBuilder<TracksideCamera>& t) {
  t.Field("Family", &TracksideCamera::Family);
  t.Field("Level", &TracksideCamera::Level);
  t.Field("Position", &TracksideCamera::Position);
}

void RunReplay::Describe(TypeBuilder<RunReplay>& t) {
  t.Field("ghostCar", &RunReplay::ghostCar);
  t.Field("camera", &RunReplay::camera);
  t.Field("controls", &RunReplay::controls);
  t.Field("status", &RunReplay::status);
  t.Field("hidden", &RunReplay::hidden);
  t.Field("Cameras", &RunReplay::Cameras);
  t.Operation("Play", &RunReplay::Play);
  t.Operation("TogglePause", &RunReplay::TogglePause);
  t.Operation("Slower", &RunReplay::Slower);
  t.Operation("Faster", &RunReplay::Faster);
  t.Operation("NextCamera", &RunReplay::NextCamera);
  t.Operation("Exit", &RunReplay::Exit);
}

// Built afresh on each call from the running recorder's family and level. With no recorder the
// list is empty, which keeps NextCamera in chase mode and sends PlaceCamera to its chase branch.
std::vector<Vector3> RunReplay::LevelCameras() const {
  std::vector<Vector3> out;
  const RunRecorder* run = RunRecorder::Running();
  if (run)
    for (const TracksideCamera& c : Cameras)
      if (c.Family == run->Family() && c.Level == run->Level()) out.push_back(c.Position);
  return out;
}

void RunReplay::Play() {
  const RunRecorder* run = RunRecorder::Running();
  GhostCar* ghosts = ghostCar.Get();
  if (!run || !ghosts || run->Recording().SampleCount() == 0) {
    Log::Warning("Replay: no recorded run to show");
    return;
  }
  const int vehicle = run->Vehicle();
  // The vehicle number indexes the ghost list, so one outside it ends the call before anything in
  // the scene has changed.
  if (vehicle < 0 || vehicle >= static_cast<int>(ghosts->ghosts.size())) return;
  recording_ = run->Recording();
  // The car the player drove stays where it stopped; the recording is shown on its look-alike.
  VehicleController* car = VehicleController::ActivePlayer();
  body_.Bind(ghosts->ghosts[static_cast<size_t>(vehicle)].Get(), car);
  // The ghost raced against may be the very object bound above; it is then left alone, since it is
  // about to be shown as the replay car.
  if (GameObject* racing = ghosts->Body().Object(); racing && racing != body_.Object()) racing->SetActive(false);
  ghosts->Suspend(true);
  if (!body_.Object()) return;
  body_.Object()->SetActive(true);
  body_.SetAlpha(1.0f);
  // Remembered before it is switched off, so that Exit can bring the same car back.
  car_ = car ? &car->GetGameObject() : nullptr;
  if (car_) car_->SetActive(false);
  reshow_.clear();
  for (const Ref<GameObject>& panel : hidden)
    if (panel && panel->ActiveSelf()) {
      panel->SetActive(false);
      reshow_.push_back(panel);
    }
  if (controls) controls->SetActive(true);
  // The chase component is switched off so that it does not compete with PlaceCamera for the same
  // transform.
  if (GameObject* cam = camera.Get())
    if (ChaseCamera* chase = cam->GetComponent<ChaseCamera>()) chase->SetEnabled(false);
  running_ = true;
  paused_ = false;
  Log::Info("Replay: " + std::to_string(recording_.SampleCount()) + " samples, " + RaceTime(recording_.Duration()));
  // Comes last because it draws the first pose at once, which needs the recording and the bound
  // body.
  Seek(FirstMove());
}

void RunReplay::TogglePause() { paused_ = !paused_; }
// The speed is an index into kSpeeds, held within 0 to 3. From the initial 2 (1x), two calls reach
// 0.25x and a third changes nothing. Play does not reset it.
void RunReplay::Slower() { speed_ = std::max(0, speed_ - 1); }
void RunReplay::Faster() { speed_ = std::min(static_cast<int>(std::size(kSpeeds)) - 1, speed_ + 1); }
void RunReplay::NextCamera() { cameraMode_ = cameraMode_ == 0 && !LevelCameras().empty() ? 1 : 0; }

void RunReplay::Exit() {
  // Without a replay in progress there is nothing to restore, so a second call has no effect.
  if (!running_) return;
  running_ = false;
  if (controls) controls->SetActive(false);
  if (body_.Object()) body_.Object()->SetActive(false);
  if (car_) car_->SetActive(true);
  if (GhostCar* ghosts = ghostCar.Get()) ghosts->Suspend(false);
  for (const Ref<GameObject>& panel : reshow_)
    if (panel) panel->SetActive(true);
  if (GameObject* cam = camera.Get())
    if (ChaseCamera* chase = cam->GetComponent<ChaseCamera>()) chase->SetEnabled(true);
}

// Finds the first sample more than 0.5 units from sample 0 and turns its index into seconds.
// Movement at 3.4 s gives 2.4; at 0.6 s the result is held at 0. A run that never gets that far,
// or has no samples, also starts at 0.
double RunReplay::FirstMove() const {
  // The countdown and the tutorial hold the car at the start: the replay begins a second before it
  // moves off.
  for (size_t i = 0; i < recording_.SampleCount(); ++i)
    if (glm::distance(recording_.Sample(i).position, recording_.Sample(0).position) > 0.5f)
      return std::max(0.0, static_cast<double>(i) / GhostRecording::kSampleRate - 1.0);
  return 0;
}

// Out-of-range times land on the nearest end of the recording. The picture is updated here too, so
// seeking works while paused.
void RunReplay::Seek(double seconds) {
  at_ = std::clamp(seconds, 0.0, static_cast<double>(recording_.Duration()));
  Show();
}

void RunReplay::Update() {
  if (!running_) return;
  if (!paused_) {
    // At 0.5x, a frame of 0.02 s moves the replay on by 0.01 s.
    at_ += Time::UnscaledDeltaTime() * Speed();
    // At the end it starts again, as a replay on a loop does, until the player leaves it.
    if (at_ > recording_.Duration()) at_ = FirstMove();
  }
  // Runs while paused as well, so a change of camera or speed still shows.
  Show();
}

void RunReplay::Show() {
  const GhostPose pose = recording_.At(at_);
  body_.Place(pose);
  PlaceCamera(pose);
  char text[96];
  std::snprintf(text, sizeof text, "%s   %s   %gx%s", cameraMode_ == 0 ? "CHASE" : "TRACKSIDE",
                RaceTime(static_cast<float>(at_)).c_str(), Speed(), paused_ ? "   PAUSED" : "");
  hud::SetText(status.Get(), text);
}

void RunReplay::PlaceCamera(const GhostPose& pose) {
  GameObject* cam = camera.Get();
  if (!cam) return;
  Vector3 from;
  const std::vector<Vector3> cameras = LevelCameras();
  // Mode 1 can outlast the level's cameras, and min_element on an empty list would give nothing to
  // dereference; the chase view is used then.
  if (cameraMode_ == 1 && !cameras.empty()) {
    from = *std::min_element(cameras.begin(), cameras.end(), [&](const Vector3& a, const Vector3& b) {
      return glm::distance(a, pose.position) < glm::distance(b, pose.position);
    });
  } else {
    Vector3 forward = pose.rotation * Vectors::Forward;
    // Flattened so that the car's pitch does not swing the camera up or down. A car pointing
    // almost straight up leaves a vector too short to normalize, so the world's forward stands in.
    // For a level car at the origin the camera sits 8.5 behind and 3.2 up, looking at a point 0.5
    // up, which is about 18 degrees downward.
    forward.y = 0;
    forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : Vectors::Forward;
    from = pose.position - forward * 8.5f + Vectors::Up * 3.2f;
  }
  cam->GetTransform().SetPositionAndRotation(from, LookRotation(pose.position + Vectors::Up * 0.5f - from));
}

}  // namespace airtime
