#pragma once
// Keeps the records of the level being played: counts the try when it starts, records the driven
// vehicle's pose at GhostRecording::kSampleRate from the level's start, follows its flights and
// landings, and when the level ends writes the records, keeps the run's recording as the ghost to
// beat when it is the best win, and writes the time, the best, the medal and the gap to the next
// medal on the win panels. On the object tagged "GameController" beside the level controller.

#include <cstdint>
#include <span>
#include <vector>

#include "gameplay/records/ghost_recording.h"
#include "gameplay/records/medals.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Text;
class VehicleController;
class Quon_GameController;

class RunRecorder final : public Component {
 public:
  static void Describe(TypeBuilder<RunRecorder>& t);
  const char* TypeName() const override { return "RunRecorder"; }

  std::vector<LevelMedals> Medals;  // every level's medal times, written by the course tool
  Ref<Text> resultText;             // on the level-won panel
  Ref<Text> finalResultText;        // on the last level's panel

  // The running level's recorder, or null.
  static RunRecorder* Running();

  // Game seconds since the level started, counted in physics steps (the ghost's clock).
  double RunSeconds() const { return static_cast<double>(steps_) * stepSeconds_; }
  const GhostRecording& Recording() const { return recording_; }
  bool Finished() const { return finished_; }
  bool Won() const { return won_; }
  float RunTime() const { return runTime_; }
  int Family() const { return family_; }
  int Level() const { return level_; }
  int Vehicle() const { return vehicle_; }
  const LevelMedals* MedalsOfLevel() const;

  // The pose of a vehicle as the ghost keeps it: chassis transform and each wheel model's spin and
  // steering angle.
  static GhostPose PoseOf(const VehicleController& car);

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // A wheel model's rotation at the last sample and the pose taken from it.
  struct WheelSeen {
    Quaternion local{1, 0, 0, 0};
    GhostWheelPose pose;
    bool known = false;
  };
  // Each wheel's pose into `out`, as many as fit; `seen`, when given, keeps each model's rotation at
  // the last sample and the pose taken from it. Returns how many were written.
  static size_t WheelPoses(const VehicleController& car, std::vector<WheelSeen>* seen, std::span<GhostWheelPose> out);
  void Follow(const VehicleController& car);
  void Finish(bool won);
  void ShowResult(float best, bool newBest);

  GhostRecording recording_;
  Ref<Quon_GameController> controller_;
  std::vector<WheelSeen> wheelsSeen_;  // the level being recorded, found when it started
  bool started_ = false;
  bool finished_ = false;
  bool won_ = false;
  int family_ = 1;
  int level_ = 0;
  int vehicle_ = 0;
  int64_t steps_ = 0;
  double stepSeconds_ = 1.0 / 60.0;
  float runTime_ = 0;
  float longestAir_ = 0;
  int32_t landings_ = -1;
  int32_t streak_ = 0;
  int32_t bestStreak_ = 0;
};

}  // namespace airtime
