// Whole-run headless figures for a level played by the autopilot:
//   (default)     simulation speed: game seconds per wall second for the whole engine, and for raw
//                 Bullet stepping the same level's world with the same wheel inputs, in the same run;
//   --memory      peak resident memory of this process through the level (run it on its own);
//   --retries N   GamePlay loaded N times in one process, resident memory sampled after each.
// Options: --level N (default 1), --repetitions R (default 5), --quick (a few seconds, for ./check),
// --extra-pieces N (N static road slabs added under the course: the bigger-course figure),
// --only replay|raw (one side's driven part alone, again and again: for a profiler, see bench/README.md).
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/harness/game_session.h"
#include "bench/harness/measure.h"
#include "gameplay/driving/autopilot.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/vehicle_input.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/detail/vehicle_impl.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"

namespace airtime::bench {
namespace {

struct Options {
  int level = 1;
  int repetitions = 5;
  int retries = 0;
  int extraPieces = 0;  // static road slabs added under the level's course (--extra-pieces N)
  bool memory = false;
  std::string only;             // --only replay|raw: one side alone, again and again, for a profiler
  double maxGameSeconds = 400;  // a level the autopilot cannot finish still ends
};

// The level's log lines would swamp the report; errors still show.
class QuietSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
};

// What the vehicles' wheels were told before each fixed step, per bound vehicle and wheel, with
// where each chassis was and how it moved, so Bullet alone can be made to follow the path the
// engine's run took (the autopilot steers by what it sees; an open-loop replay drifts). Flat arrays
// reserved before the run: recording a frame copies a few numbers and allocates nothing.
struct InputLog {
  struct Wheel {
    float engine, brake, steer;
  };
  struct Chassis {
    btTransform pose;
    btVector3 linear, angular;
  };
  std::vector<Wheel> wheels;
  std::vector<Chassis> chassis;
  // Per record, where its wheels and chassis start; one more entry closes the last record.
  std::vector<uint32_t> wheelStart{0}, chassisStart{0};
  std::vector<uint32_t> stepRecord;  // per fixed step, the record taken before the frame that ran it
  std::vector<bool> driven;          // per record: some wheel had an engine force
  // Objects the engine took out of Bullet's world (a gate's trigger once passed), by where they
  // were and the step before which they had gone, so raw Bullet's world loses them at the same step.
  struct Removal {
    size_t step;
    btVector3 origin;
  };
  std::vector<Removal> removals;

  void Reserve(size_t steps, size_t cars) {
    wheels.reserve(steps * cars * 4 + 64);
    chassis.reserve(steps * cars + 16);
    wheelStart.reserve(steps + 2);
    chassisStart.reserve(steps + 2);
    stepRecord.reserve(steps + 16);
    driven.reserve(steps + 2);
  }
  size_t Records() const { return driven.size(); }
  size_t Steps() const { return stepRecord.size(); }
};

// What the player's car was told at each fixed step (by physics step number; steps the car did not
// read its input, before it may drive, stay unset), so a run can drive the same level with the
// same controls and no autopilot: the autopilot is the player's stand-in, and a player's input
// costs a few reads, not a route search.
struct ControlsLog {
  std::vector<VehicleControls> at;
  std::vector<bool> set;
  size_t firstDriven = SIZE_MAX;  // steps of the recorded run before its car was first driven
  void Put(int64_t step, const VehicleControls& c) {
    const size_t i = static_cast<size_t>(step);
    if (at.size() <= i) at.resize(i + 1), set.resize(i + 1);
    at[i] = c;
    set[i] = true;
  }
};

// Passes the autopilot's controls on and writes them down.
class RecordingInput final : public VehicleInput {
 public:
  RecordingInput(VehicleInput& inner, const PhysicsWorld& physics, ControlsLog& log)
      : inner_(inner), physics_(physics), log_(log) {}
  VehicleControls Read(const VehicleController& vehicle) override {
    const VehicleControls c = inner_.Read(vehicle);
    log_.Put(physics_.StepCount(), c);
    return c;
  }
  VehicleInput& Inner() const { return inner_; }

 private:
  VehicleInput& inner_;
  const PhysicsWorld& physics_;
  ControlsLog& log_;
};

// Plays written-down controls back, as keys or a pad would give them: one look-up a step.
class ReplayedInput final : public VehicleInput {
 public:
  ReplayedInput(const PhysicsWorld& physics, const ControlsLog& log) : physics_(physics), log_(log) {}
  VehicleControls Read(const VehicleController&) override {
    const size_t i = static_cast<size_t>(physics_.StepCount());
    return i < log_.at.size() ? log_.at[i] : VehicleControls{};
  }

 private:
  const PhysicsWorld& physics_;
  const ControlsLog& log_;
};

std::vector<RaycastVehicle::Impl*> BoundVehicles(PhysicsWorld& world) {
  std::vector<RaycastVehicle::Impl*> bound;
  for (RaycastVehicle* v : world.Internals().vehicles)
    if (v->Internals().vehicle) bound.push_back(&v->Internals());
  return bound;
}

// Appends one record; returns whether some wheel was driven.
bool Record(PhysicsWorld& world, InputLog& log) {
  bool driven = false;
  for (RaycastVehicle* vehicle : world.Internals().vehicles) {
    RaycastVehicle::Impl& v = vehicle->Internals();
    if (!v.vehicle) continue;
    for (size_t i = 0; i < v.engineForce.size(); ++i) {
      log.wheels.push_back({v.engineForce[i], v.brakeForce[i], v.steeringDegrees[i]});
      driven = driven || v.engineForce[i] != 0;
    }
    btRigidBody* body = v.vehicle->getRigidBody();
    log.chassis.push_back({body->getWorldTransform(), body->getLinearVelocity(), body->getAngularVelocity()});
  }
  log.wheelStart.push_back(static_cast<uint32_t>(log.wheels.size()));
  log.chassisStart.push_back(static_cast<uint32_t>(log.chassis.size()));
  log.driven.push_back(driven);
  return driven;
}

btVector3 ChassisPosition(PhysicsWorld& world) {
  auto bound = BoundVehicles(world);
  return bound.empty() ? btVector3(0, 0, 0) : bound.front()->vehicle->getChassisWorldTransform().getOrigin();
}

// A bigger course for the scaling figure: `count` road slabs (4 x 0.5 x 4 m) in a grid 8 m apart
// over the level's ground, 40 m under it, where no wheel reaches: Bullet and the engine carry them
// as they would any static piece, the drive stays the same.
void AddExtraPieces(GameSession& session, int count) {
  if (count <= 0) return;
  Scene& scene = session.GetEngine().Scenes().ActiveScene();
  GameObject* root = scene.CreateObject("ExtraPieces");
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (int i = 0; i < count; ++i) {
    GameObject* piece = scene.CreateObject("Slab" + std::to_string(i), &root->GetTransform());
    piece->GetTransform().SetPosition(
        {-160.0f + 8.0f * static_cast<float>(i % side), -40.0f, -20.0f + 8.0f * static_cast<float>(i / side)});
    piece->AddComponent<BoxCollider>()->SetSize({4, 0.5f, 4});
  }
}

// Under `perf record --control fd:C,A -D -1`, with PERF_CTL_FD=C and PERF_ACK_FD=A in the environment,
// the profiler samples only the timed driven part (see bench/README.md).
void ProfileDrivenPart(bool on) {
  static const char* ctl = std::getenv("PERF_CTL_FD");
  static const char* ack = std::getenv("PERF_ACK_FD");
  if (!ctl || !ack) return;
  const char* command = on ? "enable\n" : "disable\n";
  if (write(std::atoi(ctl), command, std::strlen(command)) < 0) return;
  char reply[8];
  if (read(std::atoi(ack), reply, sizeof reply) < 0) return;
}

// How the engine's run is timed. Clean: one thread-CPU clock pair around the driven steps, as raw
// Bullet is timed. PerFrame: the clock read after every frame, as this harness did before (kept so
// the figure can be followed across reports; each read costs about as much as a small component).
enum class Timing { Clean, PerFrame };

// Who drives the measured part: the autopilot itself (its cost charged to the engine, as reported
// before), the autopilot while its controls are written down (untimed), or those controls played
// back from the first driven step, the autopilot still pressing the tutorial's buttons.
enum class Driver { Autopilot, RecordControls, ReplayControls };

struct EngineRun {
  double wallSeconds = 0;
  double gameSeconds = 0;
  long frames = 0;
  bool won = false;
  InputLog inputs;
  size_t firstDriven = 0;  // the first fixed step the car is driven
  double drivenCpuSeconds = 0;
  double cpuSeconds = 0;
  double step = 0;  // fixed step, game seconds
  btVector3 end;
};

// A frame of the driven part, kept out of line so a profiler can count it alone:
//   valgrind --tool=callgrind --toggle-collect='*DrivenFrame*' game_sim --repetitions 1
// Each counts its frames, so the compiler cannot fold the two into one function.
long drivenFrames = 0, replayedFrames = 0;
[[gnu::noinline]] void DrivenFrame(Engine& engine) {
  engine.RunFrame();
  ++drivenFrames;
}
// The same for the run that replays the recorded controls ('*ReplayedFrame*').
[[gnu::noinline]] void ReplayedFrame(Engine& engine) {
  engine.RunFrame();
  ++replayedFrames;
}

// Where the world's fixed objects are (static pieces and triggers; the moving ones would seem to
// leave whenever they move).
std::vector<btVector3> ObjectOrigins(const btCollisionWorld& world) {
  std::vector<btVector3> origins;
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->isStaticObject()) origins.push_back(objects[i]->getWorldTransform().getOrigin());
  return origins;
}

// After a frame of the recorded run: the objects that left Bullet's world in it (`origins` holds
// where the world's objects were before the frame, and is brought up to date).
void NoteRemovals(PhysicsWorld& physics, size_t step, std::vector<btVector3>& origins, int& lastCount, InputLog& log) {
  const btCollisionWorld& world = physics.Internals().world;
  if (world.getNumCollisionObjects() == lastCount) return;
  lastCount = world.getNumCollisionObjects();
  std::vector<btVector3> now = ObjectOrigins(world);
  for (const btVector3& was : origins)
    if (std::none_of(now.begin(), now.end(), [&](const btVector3& p) { return (p - was).length2() < 1e-8f; }))
      log.removals.push_back({step, was});
  origins = std::move(now);
}

EngineRun PlayLevel(const Options& o, double cap, Timing timing, Driver driver = Driver::Autopilot,
                    ControlsLog* controls = nullptr) {
  EngineRun run;
  GameSession session;
  if (!session.Error().empty() || !session.StartLevel(o.level)) {
    std::fprintf(stderr, "game_sim: cannot start level %d: %s\n", o.level, session.Error().c_str());
    std::exit(1);
  }
  AddExtraPieces(session, o.extraPieces);
  session.EngageAutopilot();
  Engine& engine = session.GetEngine();
  PhysicsWorld& physics = session.Physics();
  const double step = run.step = engine.Options().fixedStep;
  const int64_t firstStep = physics.StepCount();
  const size_t steps = static_cast<size_t>(cap / step) + 16;
  run.inputs.Reserve(steps, std::max<size_t>(1, physics.Internals().vehicles.size()));
  std::vector<int64_t> stepEndNs;
  if (timing == Timing::PerFrame) stepEndNs.reserve(steps);
  run.firstDriven = SIZE_MAX;
  int64_t drivenStart = 0;
  const int64_t wallStart = MonotonicNs();
  const int64_t cpuStart = ThreadCpuNs();
  std::shared_ptr<VehicleInput> recorder;
  // The replay keeps no log for raw Bullet: what the harness writes down stays out of its frames.
  const bool replaying = driver == Driver::ReplayControls;
  std::vector<btVector3> origins = ObjectOrigins(physics.Internals().world);
  int objectCount = physics.Internals().world.getNumCollisionObjects();
  while (!session.LevelOver() && (physics.StepCount() - firstStep) * step < cap) {
    const size_t stepsSoFar = static_cast<size_t>(physics.StepCount() - firstStep);
    const bool driven = replaying ? stepsSoFar >= controls->firstDriven : Record(physics, run.inputs);
    const uint32_t record = replaying ? 0 : static_cast<uint32_t>(run.inputs.Records() - 1);
    if (driver == Driver::RecordControls) {
      VehicleController* car = VehicleController::ActivePlayer();
      if (car && car->Input() && car->Input() != recorder.get()) {
        // The autopilot hands the car its driver again after each fixed step; wrap it again.
        recorder = std::make_shared<RecordingInput>(*car->Input(), physics, *controls);
        car->SetInput(recorder);
      }
    }
    if (driven && run.firstDriven == SIZE_MAX) {
      run.firstDriven = stepsSoFar;
      if (replaying) {
        // The autopilot keeps pressing the tutorial's buttons; the wheel is the recording's.
        session.GetAutopilot()->HandsOff();
        VehicleController::ActivePlayer()->SetInput(std::make_shared<ReplayedInput>(physics, *controls));
      }
      ProfileDrivenPart(true);
      drivenStart = ThreadCpuNs();
    }
    const int64_t stepsBefore = physics.StepCount();
    if (run.firstDriven == SIZE_MAX)
      engine.RunFrame();
    else if (driver == Driver::ReplayControls)
      ReplayedFrame(engine);
    else
      DrivenFrame(engine);
    const int64_t now = timing == Timing::PerFrame ? ThreadCpuNs() : 0;
    if (!replaying)
      NoteRemovals(physics, static_cast<size_t>(physics.StepCount() - firstStep), origins, objectCount, run.inputs);
    if (!replaying)
      for (int64_t s = stepsBefore; s < physics.StepCount(); ++s) {
        run.inputs.stepRecord.push_back(record);
        if (timing == Timing::PerFrame) stepEndNs.push_back(now);
      }
    ++run.frames;
  }
  const int64_t cpuEnd = ThreadCpuNs();
  if (run.firstDriven != SIZE_MAX) ProfileDrivenPart(false);
  run.wallSeconds = (MonotonicNs() - wallStart) / 1e9;
  run.cpuSeconds = (cpuEnd - cpuStart) / 1e9;
  run.gameSeconds = (physics.StepCount() - firstStep) * step;
  run.won = session.LevelWon();
  run.end = ChassisPosition(physics);
  if (run.firstDriven == SIZE_MAX) {
    run.firstDriven = run.inputs.Steps();
  } else if (timing == Timing::Clean) {
    run.drivenCpuSeconds = (cpuEnd - drivenStart) / 1e9;
  } else {
    const size_t from = run.firstDriven;
    run.drivenCpuSeconds = (stepEndNs.back() - (from ? stepEndNs[from - 1] : cpuStart)) / 1e9;
  }
  return run;
}

// Bullet alone: each chassis put where the engine's run had it, the recorded wheel inputs, the
// vehicle update and the world step. Kept out of line so a profiler can name it.
[[gnu::noinline]] void StepRawWorld(btDiscreteDynamicsWorld& world, const std::vector<RaycastVehicle::Impl*>& bound,
                                    const InputLog& log, size_t from, float step) {
  auto removal = std::lower_bound(log.removals.begin(), log.removals.end(), from,
                                  [](const InputLog::Removal& r, size_t s) { return r.step < s; });
  for (size_t s = from; s < log.Steps(); ++s) {
    // What the engine took out of its world before this step goes from this one too.
    for (; removal != log.removals.end() && removal->step <= s; ++removal) {
      btCollisionObjectArray& objects = world.getCollisionObjectArray();
      for (int i = 0; i < objects.size(); ++i)
        if ((objects[i]->getWorldTransform().getOrigin() - removal->origin).length2() < 1e-8f) {
          world.removeCollisionObject(objects[i]);
          break;
        }
    }
    const uint32_t r = log.stepRecord[s];
    uint32_t k = log.wheelStart[r];
    const uint32_t wheelEnd = log.wheelStart[r + 1];
    const uint32_t c0 = log.chassisStart[r];
    const size_t cars = std::min<size_t>(bound.size(), log.chassisStart[r + 1] - c0);
    for (size_t c = 0; c < cars; ++c) {
      btRaycastVehicle& car = *bound[c]->vehicle;
      btRigidBody* chassis = car.getRigidBody();
      const InputLog::Chassis& at = log.chassis[c0 + c];
      chassis->setWorldTransform(at.pose);
      chassis->setLinearVelocity(at.linear);
      chassis->setAngularVelocity(at.angular);
      for (int i = 0; i < car.getNumWheels() && k < wheelEnd; ++i, ++k) {
        const InputLog::Wheel& w = log.wheels[k];
        car.applyEngineForce(w.engine, i);
        car.setBrake(w.brake * step, i);
        car.setSteeringValue(w.steer * kDegToRad, i);
      }
      car.updateVehicle(step);
    }
    world.stepSimulation(step, 0, step);
  }
}

// The same level's Bullet world: the engine plays the level again (it is deterministic) up to the
// first driven step, then Bullet alone steps that world on with nothing of the engine around it.
// Returns thread CPU seconds.
double RawBulletSeconds(const Options& o, const InputLog& inputs, size_t from, btVector3& end, bool describe) {
  GameSession session;
  session.StartLevel(o.level);
  AddExtraPieces(session, o.extraPieces);
  session.EngageAutopilot();
  PhysicsWorld& physics = session.Physics();
  const int64_t firstStep = physics.StepCount();
  while (static_cast<size_t>(physics.StepCount() - firstStep) < from) session.GetEngine().RunFrame();
  btDiscreteDynamicsWorld& world = physics.Internals().world;
  auto bound = BoundVehicles(physics);
  const float step = session.GetEngine().Options().fixedStep;
  if (describe)
    std::printf(
        "  the world at the first driven step: %d bodies in %d Bullet objects; the engine took %zu out as the "
        "level went on, and raw Bullet's world loses each at the same step\n",
        physics.BodyCount(), physics.BulletObjectCount(), inputs.removals.size());
  ProfileDrivenPart(true);
  const int64_t start = ThreadCpuNs();
  StepRawWorld(world, bound, inputs, physics.StepCount() - firstStep, step);
  const double seconds = (ThreadCpuNs() - start) / 1e9;
  ProfileDrivenPart(false);
  end = ChassisPosition(physics);
  return seconds;
}

int SimulationSpeed(const Options& o, double cap) {
  std::vector<double> engineX, wallX, rawX, ratio, autopilotRatio, perFrameRatio, replayedSeconds, rawSeconds;
  EngineRun last, replayed;
  btVector3 rawEnd(0, 0, 0);
  ControlsLog controls;
  const EngineRun recorded = PlayLevel(o, cap, Timing::Clean, Driver::RecordControls, &controls);
  controls.firstDriven = recorded.firstDriven;
  if (!o.only.empty()) {
    // One side alone, so a sampling profiler's figures per function belong to it.
    const EngineRun drive = PlayLevel(o, cap, Timing::Clean);
    double seconds = 0;
    for (int r = 0; r < o.repetitions; ++r)
      seconds += o.only == "raw" ? RawBulletSeconds(o, drive.inputs, drive.firstDriven, rawEnd, false)
                                 : PlayLevel(o, cap, Timing::Clean, Driver::ReplayControls, &controls).drivenCpuSeconds;
    std::printf("%s alone: %.2f ms per run over %d runs\n", o.only.c_str(), seconds * 1e3 / o.repetitions,
                o.repetitions);
    return 0;
  }
  for (int r = 0; r < o.repetitions; ++r) {
    // In turns, so the figures share the machine's load.
    last = PlayLevel(o, cap, Timing::Clean);
    const size_t from = last.firstDriven;
    if (from >= last.inputs.Steps()) {
      std::fprintf(stderr, "game_sim: the car was never driven\n");
      return 1;
    }
    // The headline pair back to back: a shared machine's speed can change by half from one second
    // to the next, so the two sides of a ratio are timed as close together as they can be.
    replayed = PlayLevel(o, cap, Timing::Clean, Driver::ReplayControls, &controls);
    const double raw = RawBulletSeconds(o, last.inputs, from, rawEnd, r == 0);
    const EngineRun perFrame = PlayLevel(o, cap, Timing::PerFrame);
    const double drivenSeconds = (last.inputs.Steps() - from) * last.step;
    engineX.push_back(last.gameSeconds / last.cpuSeconds);
    wallX.push_back(last.gameSeconds / last.wallSeconds);
    rawX.push_back(drivenSeconds / raw);
    ratio.push_back(replayed.drivenCpuSeconds / raw);
    replayedSeconds.push_back(replayed.drivenCpuSeconds);
    rawSeconds.push_back(raw);
    autopilotRatio.push_back(last.drivenCpuSeconds / raw);
    perFrameRatio.push_back(perFrame.drivenCpuSeconds / raw);
    std::printf(
        "  run %d: level %s, %.1f game s in %.1f ms CPU (%.1f ms wall, %ld frames); driven part from step %zu: "
        "engine %.1f ms (%.1f ms with the autopilot), raw Bullet %.1f ms, ratio %.3f (with the autopilot %.3f, "
        "timed per frame %.3f)\n",
        r + 1, last.won ? "won" : "not won", last.gameSeconds, last.cpuSeconds * 1e3, last.wallSeconds * 1e3,
        last.frames, from, replayed.drivenCpuSeconds * 1e3, last.drivenCpuSeconds * 1e3, raw * 1e3, ratio.back(),
        autopilotRatio.back(), perFrameRatio.back());
  }
  std::printf("sim_engine_x_realtime   median %.0f  (target >= 500; by thread CPU time, %.0f by the wall clock)\n",
              Median(engineX), Median(wallX));
  std::printf("sim_raw_bullet_x_realtime median %.0f\n", Median(rawX));
  std::printf(
      "sim_engine_over_raw     median %.3f  (target <= 1.15; one clock pair around the driven steps, both sides "
      "given the same recorded controls)\n",
      Median(ratio));
  // Noise only ever adds time, so each side's fastest run is its least disturbed one.
  std::printf(
      "sim_engine_over_raw_fastest %.3f  (the replay's fastest run over raw Bullet's fastest, %.2f / %.2f ms)\n",
      *std::min_element(replayedSeconds.begin(), replayedSeconds.end()) /
          *std::min_element(rawSeconds.begin(), rawSeconds.end()),
      *std::min_element(replayedSeconds.begin(), replayedSeconds.end()) * 1e3,
      *std::min_element(rawSeconds.begin(), rawSeconds.end()) * 1e3);
  std::printf("sim_engine_over_raw_autopilot median %.3f  (the autopilot driving, its cost charged to the engine)\n",
              Median(autopilotRatio));
  std::printf("sim_engine_over_raw_per_frame median %.3f  (the autopilot driving, the clock read after every frame)\n",
              Median(perFrameRatio));
  // The replay must be the same drive, or its figure means nothing.
  const bool same = replayed.won == recorded.won && replayed.end == recorded.end && replayed.frames == recorded.frames;
  std::printf(
      "  car end: engine (%.1f, %.1f, %.1f), controls replayed (%.1f, %.1f, %.1f)%s, raw replay (%.1f, %.1f, "
      "%.1f)\n",
      last.end.x(), last.end.y(), last.end.z(), replayed.end.x(), replayed.end.y(), replayed.end.z(),
      same ? "" : " DIFFERENT DRIVE", rawEnd.x(), rawEnd.y(), rawEnd.z());
  return same ? 0 : 1;
}

int PeakMemory(const Options& o, double cap) {
  EngineRun run = PlayLevel(o, cap, Timing::Clean);
  std::printf("headless_peak_rss_mb %.1f  (target < 60) after %.1f game s, level %s\n", PeakRssKb() / 1024.0,
              run.gameSeconds, run.won ? "won" : "not won");
  return 0;
}

// Each retry loads the level again and plays its first second, as a player pressing retry would.
int Retries(const Options& o) {
  GameSession session;
  if (!session.Error().empty()) return 1;
  session.EngageAutopilot();
  std::vector<long> rss;
  for (int i = 0; i < o.retries; ++i) {
    if (!session.StartLevel(o.level)) return 1;
    session.GetEngine().RunFrames(60);
    rss.push_back(CurrentRssKb());
  }
  const size_t warm = std::min<size_t>(4, rss.size() - 1);
  const long growth = rss.back() - rss[warm];
  std::printf(
      "retries %d: rss after retry %zu %.1f MB, after the last %.1f MB, growth %+.2f MB  (target within 1 MB)\n",
      o.retries, warm + 1, rss[warm] / 1024.0, rss.back() / 1024.0, growth / 1024.0);
  for (size_t i = 0; i < rss.size(); i += std::max<size_t>(1, rss.size() / 10))
    std::printf("  retry %zu: %.2f MB\n", i + 1, rss[i] / 1024.0);
  return 0;
}

}  // namespace
}  // namespace airtime::bench

int main(int argc, char** argv) {
  using namespace airtime::bench;
  Options o;
  bool quick = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (a == "--quick")
      quick = true;
    else if (a == "--level")
      o.level = next();
    else if (a == "--repetitions")
      o.repetitions = next();
    else if (a == "--retries")
      o.retries = next();
    else if (a == "--extra-pieces")
      o.extraPieces = next();
    else if (a == "--memory")
      o.memory = true;
    else if (a == "--only" && i + 1 < argc)
      o.only = argv[++i];
    else {
      std::fprintf(stderr, "game_sim: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  auto quiet = std::make_shared<QuietSink>();
  airtime::Log::AddSink(quiet);
  double cap = o.maxGameSeconds;
  if (quick) {
    cap = 10;  // past the countdown, so the car is driven for a few seconds
    o.repetitions = 1;
    if (o.retries) o.retries = 3;
  }
  std::printf("%s\n", MachineLine().c_str());
  int status = o.retries > 0 ? Retries(o) : o.memory ? PeakMemory(o, cap) : SimulationSpeed(o, cap);
  airtime::Log::RemoveSink(quiet);
  return status;
}
