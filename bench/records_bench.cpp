// What the ghost costs: the disk and memory of a 90 s recording, and per call on the frame the
// recording of one sample (the driven car's pose, on the shipped level 1 with the autopilot) and the
// replay of one frame (interpolating the recording and posing the ghost car and its wheels).
// p50 and p99 of single calls are reported as counters, since a frame's budget is about the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/game_types.h"
#include "gameplay/driving/autopilot.h"
#include "gameplay/records/ghost_car.h"
#include "gameplay/records/level_records.h"
#include "gameplay/records/run_recorder.h"
#include "packages/vehicle/vehicle_controller.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/data_directory.h"
#include "state/game_manager.h"
#include "tests/gameplay/records/ghost_sample_run.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> ns, double p) {
  if (ns.empty()) return 0;
  std::sort(ns.begin(), ns.end());
  return ns[std::min(ns.size() - 1, static_cast<size_t>(p * static_cast<double>(ns.size())))];
}

void BM_GhostOf90Seconds(benchmark::State& state) {
  const size_t samples = 90 * GhostRecording::kSampleRate;
  size_t bytes = 0;
  for (auto _ : state) {
    GhostRecording run = testing::SampleRun(samples);
    std::string encoded = run.Encode();
    benchmark::DoNotOptimize(encoded);
    bytes = encoded.size();
  }
  const GhostRecording run = testing::SampleRun(samples);
  // Each pose holds its wheels in a vector of their own: count that heap block too.
  const size_t memory = sizeof(GhostRecording) + run.SampleCount() * (sizeof(GhostPose) + 4 * sizeof(GhostWheelPose));
  state.counters["disk_bytes"] = static_cast<double>(bytes);
  state.counters["memory_bytes"] = static_cast<double>(memory);
}
BENCHMARK(BM_GhostOf90Seconds)->Unit(benchmark::kMicrosecond);

// The shipped level 1 driven by the autopilot, with a ghost racing it.
class Level {
 public:
  Level() {
    DataDirectory::SetPath(dir_.Path().string());
    SaveData::Instance.reset();
    LevelRecords::Forget();
    GameManager::ResetForTests();
    RegisterGameTypes(registry_, AIRTIME_ASSET_DIR);
    engine_ = std::make_unique<Engine>(EngineOptions{});
    engine_->AddSystem(std::make_unique<PhysicsWorld>());
    InstallHeadlessPresent(*engine_);
    engine_->Scenes().SetSource(
        std::make_shared<JsonSceneSource>(registry_, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
    engine_->Scenes().SetBuildList({"GamePlay"});
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = 1;
    game.SessionStatus = 1;
    engine_->Scenes().LoadSceneNow("GamePlay");
    Autopilot::Install(*engine_);
    // Past the countdown and the tutorial, so the car is moving.
    for (int i = 0; i < 60 * 12; ++i) engine_->RunFrame();
  }
  ~Level() {
    engine_.reset();
    LevelRecords::Forget();
    DataDirectory::SetPath("");
  }
  Engine& engine() { return *engine_; }

 private:
  testing::TempDir dir_;
  ComponentRegistry registry_;
  std::unique_ptr<Engine> engine_;
};

void BM_RecordOneSample(benchmark::State& state) {
  Log::ClearSinks();
  Level level;
  const VehicleController* car = VehicleController::ActivePlayer();
  GhostRecording recording(static_cast<int>(car->Wheels().size()));
  std::vector<double> ns;
  for (auto _ : state) {
    const auto start = Clock::now();
    recording.Add(RunRecorder::PoseOf(*car));
    ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    if (recording.SampleCount() >= 90u * GhostRecording::kSampleRate) {
      state.PauseTiming();
      recording.Clear();
      level.engine().RunFrame();  // the car moves on between samples
      state.ResumeTiming();
    }
  }
  state.counters["p50_ns"] = Percentile(ns, 0.5);
  state.counters["p99_ns"] = Percentile(ns, 0.99);
}
BENCHMARK(BM_RecordOneSample);

void BM_ReplayOneFrame(benchmark::State& state) {
  Log::ClearSinks();
  Level level;
  const GhostRecording run = testing::SampleRun(90 * GhostRecording::kSampleRate);
  GhostCar* ghosts = level.engine().FindObjectOfType<GhostCar>();
  GhostBody body;
  body.Bind(ghosts->ghosts[0].Get(), VehicleController::ActivePlayer());
  std::vector<double> ns;
  double t = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    body.Place(run.At(t));
    ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    t += 1.0 / 60.0;
    if (t > run.Duration()) t = 0;
  }
  state.counters["p50_ns"] = Percentile(ns, 0.5);
  state.counters["p99_ns"] = Percentile(ns, 0.99);
}
BENCHMARK(BM_ReplayOneFrame);

}  // namespace
}  // namespace airtime

BENCHMARK_MAIN();
