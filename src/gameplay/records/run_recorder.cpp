/*
 * Follows one run of a level from start to end, counting time in physics steps. Start fixes the
 * family, level and vehicle and counts the try; if no defined level is running, started_ stays
 * false and FixedUpdate does nothing. Each FixedUpdate takes a pose sample when one is due,
 * updates the flight and landing figures and then advances steps_, the clock behind RunSeconds.
 * The first step that finds the level ended calls Finish instead, which updates the records, saves
 * the recording of a new best and fills the result labels.
 */
#include "gameplay/records/run_recorder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gameplay/hud/hud_sources.h"
#include "gameplay/quon_game_controller.h"
#include "gameplay/records/ghost_store.h"
#include "gameplay/records/level_records.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"
#include "state/game_manager.h"

namespace airtime {
namespace {

// Set by Start and cleared in OnDestroy only by the recorder it points to, so an old recorder
// destroyed late does not clear its successor.
RunRecorder* g_running = nullptr;

// Two minutes of samples: most runs never move their recording to grow it.
constexpr size_t kReservedSamples = 120 * GhostRecording::kSampleRate;

// A wheel model turns by its steering angle about up, then by its spin about the axle
// (RaycastVehicle::WheelLocalRotation): take the two back out of the rotation.
GhostWheelPose WheelPose(const Quaternion& local) {
  const Vector3 axle = local * Vectors::Right;  // the spin leaves the axle where the steering put it
  // Steering by s about up turns the right axis (1, 0, 0) into (cos s, 0, -sin s), hence the
  // minus: at 30 degrees the axle is (0.87, 0, -0.5) and atan2(0.5, 0.87) gives 30 back.
  const float steer = std::atan2(-axle.z, axle.x);
  const Quaternion spin = glm::inverse(AngleAxis(steer * kRadToDeg, Vectors::Up)) * local;
  // What is left is a turn about x, with w = cos(half) and x = sin(half). Doubling the half angle
  // can give anything from -360 to 360, so it is wrapped below. A quaternion and its negative are
  // the same rotation and agree after wrapping: half angles of 175 and -5 degrees both end at 350.
  float degrees = 2.0f * std::atan2(spin.x, spin.w) * kRadToDeg;
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return {degrees, steer * kRadToDeg};
}

}  // namespace

void RunRecorder::Describe(TypeBuilder<RunRecorder>& t) {
  t.Field("Medals", &RunRecorder::Medals);
  t.Field("resultText", &RunRecorder::resultText);
  t.Field("finalResultText", &RunRecorder::finalResultText);
}

RunRecorder* RunRecorder::Running() { return g_running; }

GhostPose RunRecorder::PoseOf(const VehicleController& car) {
  GhostPose pose;
  const Transform& body = car.GetGameObject().GetTransform();
  pose.position = body.Position();
  pose.rotation = body.Rotation();
  // WheelPoses writes only as many poses as the span holds, so the vector needs its full size
  // first.
  pose.wheels.resize(car.Wheels().size());
  WheelPoses(car, nullptr, pose.wheels);
  return pose;
}

size_t RunRecorder::WheelPoses(const VehicleController& car, std::vector<WheelSeen>* seen,
                               std::span<GhostWheelPose> out) {
  const std::vector<VehicleWheel>& wheels = car.Wheels();
  const size_t count = std::min(wheels.size(), out.size());
  if (seen && seen->size() != count) seen->resize(count);
  for (size_t i = 0; i < count; ++i) {
    const Transform* model = wheels[i].GetTransform();
    if (!model) {
      // A wheel without a model still takes its slot with a zero pose, so later wheels keep their
      // index.
      out[i] = GhostWheelPose{};
      continue;
    }
    const Quaternion local = model->LocalRotation();
    if (!seen) {
      out[i] = WheelPose(local);
      continue;
    }
    // A wheel model that has not turned since the last sample (always, when nothing is drawn) has
    // the same pose: the same rotation gives the same numbers.
    WheelSeen& last = (*seen)[i];
    if (!last.known || !(last.local == local)) last = {local, WheelPose(local), true};
    out[i] = last.pose;
  }
  return count;
}

// Returns the first matching entry, or null when the level has no medal times. The pointer goes
// into Medals and is invalid once that vector changes.
const LevelMedals* RunRecorder::MedalsOfLevel() const {
  for (const LevelMedals& m : Medals)
    if (m.Family == family_ && m.Level == level_) return &m;
  return nullptr;
}

void RunRecorder::Start() {
  Quon_GameController* controller = hud::RunningLevel(*this);
  if (!controller || !controller->DefinesLevel(controller->currentLevel)) return;
  const GameManager& game = GameManager::Instance();
  // Any mode other than 2 is recorded as family 1.
  family_ = game.CurrentMode == 2 ? 2 : 1;
  level_ = controller->currentLevel;
  vehicle_ = game.CurrentPlayer;
  controller_ = controller;
  // Taken once, so RunSeconds stays an even multiple of one step for the whole run.
  stepSeconds_ = Time::FixedDeltaTime();
  started_ = true;
  g_running = this;
  LevelRecords::Current().NoteTry(family_, level_);
}

void RunRecorder::OnDestroy() {
  if (g_running == this) g_running = nullptr;
}

void RunRecorder::FixedUpdate() {
  if (!started_ || finished_) return;
  Quon_GameController* controller = controller_.Get();
  // Checked before sampling and counting, so the step that notices the end adds neither a sample
  // nor time to the run.
  if (controller && controller->LevelEnded()) {
    // Every status except exactly "Loose" counts as a win.
    Finish(GameManager::Instance().GameStatus != "Loose");
    return;
  }
  const VehicleController* car = VehicleController::ActivePlayer();
  // Sample n is the pose at n / kSampleRate seconds; a step lands on it within half a step.
  const double next = static_cast<double>(recording_.SampleCount()) / GhostRecording::kSampleRate;
  // With steps of 1/60 s, sample 1 is due at 0.05 s: step 2 reaches only 0.033 + 0.008, step 3
  // reaches 0.05 + 0.008 and takes it. Samples then fall on steps 0, 3, 6 and so on.
  if (car && RunSeconds() + stepSeconds_ * 0.5 >= next) {
    // The wheel count is known only once there is a car, so the recording is rebuilt for it just
    // before the first sample, while there is nothing to lose.
    if (recording_.SampleCount() == 0) {
      recording_ = GhostRecording(static_cast<int>(car->Wheels().size()));
      recording_.Reserve(kReservedSamples);
    }
    // Straight into the recording's reserved room: a sample allocates nothing.
    std::array<GhostWheelPose, GhostRecording::kMaxWheels> wheels;
    const size_t count = WheelPoses(*car, &wheelsSeen_, wheels);
    const Transform& body = car->GetGameObject().GetTransform();
    recording_.Add(body.Position(), body.Rotation(), std::span(wheels.data(), count));
  }
  if (car) Follow(*car);
  // Advances after sampling, so the first step is time 0, and also when there is no active car.
  ++steps_;
}

void RunRecorder::Follow(const VehicleController& car) {
  const VehicleTelemetry& t = car.Telemetry();
  longestAir_ = std::max({longestAir_, t.airTime, t.lastFlightTime});
  // landings_ is -1 until the first call, so landings the car had already counted by then do not
  // enter the streak. Clean, clean, rough, clean gives streaks of 1, 2, 0, 1 and a best of 2.
  if (landings_ >= 0 && t.landingCount != landings_) {
    streak_ = t.lastLandingClean ? streak_ + 1 : 0;
    bestStreak_ = std::max(bestStreak_, streak_);
  }
  landings_ = t.landingCount;
}

void RunRecorder::Finish(bool won) {
  finished_ = true;
  won_ = won;
  runTime_ = static_cast<float>(RunSeconds());
  // Must be set before SaveBest encodes the recording below.
  recording_.runTime = runTime_;
  const LevelMedals* medals = MedalsOfLevel();
  // A lost run earns no medal, however short its time.
  const Medal medal = won && medals ? MedalFor(runTime_, *medals) : Medal::None;
  LevelRecords& records = LevelRecords::Current();
  const bool best =
      records.NoteRun(family_, level_, won, runTime_, longestAir_, bestStreak_, static_cast<int32_t>(medal));
  // NoteRun returns true only for a win, so a lost run never replaces a ghost; an empty recording
  // does not either.
  if (best && recording_.SampleCount() > 0) ghost_store::SaveBest(family_, level_, vehicle_, recording_);
  if (won) {
    Log::Info("Records: level " + std::to_string(level_) + " won in " + RaceTime(runTime_) + (best ? " (best)" : "") +
              (medal != Medal::None ? std::string(", ") + MedalName(medal) : ""));
    // Read back after NoteRun, so a new best time is already the one shown as BEST.
    ShowResult(records.Get(family_, level_).bestTime, best);
  }
}

void RunRecorder::ShowResult(float best, bool newBest) {
  const LevelMedals* medals = MedalsOfLevel();
  std::string line = "TIME " + RaceTime(runTime_) + "    BEST " + RaceTime(best) + (newBest ? " (NEW)" : "");
  if (medals) {
    const Medal medal = MedalFor(runTime_, *medals);
    if (medal != Medal::None) line += std::string("    ") + MedalName(medal);
    const std::string gap = ToNextMedal(runTime_, *medals);
    if (!gap.empty()) line += "\n" + gap;
  }
  for (Text* label : {resultText.Get(), finalResultText.Get()}) hud::SetText(label, line);
}

}  // namespace airtime
