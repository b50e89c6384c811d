#pragma once
// Watching a finished run again: the run's own recording (not a new simulation) played on the
// ghost body made solid, from the chase camera or from trackside cameras the course tool placed,
// with pause and 0.25x to 2x speed. Runs on the real clock, so it works after the level-end
// routine has stopped game time. The panel's buttons call the operations.

#include <cstdint>
#include <vector>

#include "gameplay/records/ghost_car.h"
#include "gameplay/records/ghost_recording.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Text;

struct TracksideCamera {
  static void Describe(TypeBuilder<TracksideCamera>& t);
  int32_t Family = 1;
  int32_t Level = 0;
  Vector3 Position{0, 0, 0};
};

class RunReplay final : public Component {
 public:
  static void Describe(TypeBuilder<RunReplay>& t);
  const char* TypeName() const override { return "RunReplay"; }

  Ref<GhostCar> ghostCar;
  Ref<GameObject> camera;               // the scene's camera, taken over while the replay runs
  Ref<GameObject> controls;             // the replay's buttons, shown while it runs
  Ref<Text> status;                     // "CHASE  1x" / "TRACKSIDE 2  PAUSED"
  std::vector<Ref<GameObject>> hidden;  // panels hidden while the replay runs (the win panels)
  std::vector<TracksideCamera> Cameras;

  static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f};

  void Play();
  void TogglePause();
  void Slower();
  void Faster();
  void NextCamera();  // chase camera, or trackside: the level's camera nearest the car, cutting as it goes
  void Exit();

  bool Running() const { return running_; }
  double At() const { return at_; }
  float Speed() const { return kSpeeds[speed_]; }
  bool Paused() const { return paused_; }
  // 0 the chase camera, 1 trackside.
  int CameraMode() const { return cameraMode_; }
  // Moves the replay to `seconds` into the run and places the car and camera there.
  void Seek(double seconds);

 protected:
  void Update() override;

 private:
  void Show();
  double FirstMove() const;
  void PlaceCamera(const GhostPose& pose);
  std::vector<Vector3> LevelCameras() const;

  GhostRecording recording_;
  GhostBody body_;
  std::vector<Ref<GameObject>> reshow_;
  Ref<GameObject> car_;
  bool running_ = false;
  bool paused_ = false;
  int speed_ = 2;
  int cameraMode_ = 0;
  double at_ = 0;
};

}  // namespace airtime
