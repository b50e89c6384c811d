// Loading the game's own scene files (assets/scenes) into the running game, headless: each scene
// synchronously (LoadSceneNow: read, parse, validate, build, wake) and asynchronously (prepared
// on a worker while frames run; the switch happens at the end of a frame). GamePlay is loaded for
// every level, as the selection scenes start it. Each load starts from the Empty scene.
// Counters: async_frame_ms is the longest main-thread frame while the asynchronous load ran.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/harness/game_session.h"
#include "bench/harness/measure.h"
#include "platform/core/log.h"
#include "state/game_manager.h"

namespace airtime {
namespace {

// The scenes' log lines would swamp the report; errors still show.
class Quiet final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
};

// A fresh game for each benchmark: the real scenes start loads of their own (the splash moves
// on, the consent dialog answers), and none of that may spill into the next figure.
std::unique_ptr<bench::GameSession> session;

bench::GameSession& FreshSession() {
  session.reset();
  session = std::make_unique<bench::GameSession>();
  return *session;
}

const int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 36, 37, 38, 39};

// The level's choices, as the selection scenes leave them; other scenes ignore them.
void ChooseLevel(int level) {
  GameManager& game = GameManager::Instance();
  game.CurrentMode = level > 35 ? 2 : 1;
  game.CurrentLevel = level;
  game.SessionStatus = 1;
  game.GameStatus.clear();
}

void BM_LoadSceneNow(benchmark::State& state, const std::string& scene, int level) {
  bench::GameSession& s = FreshSession();
  if (!s.Error().empty()) return state.SkipWithError(s.Error().c_str());
  for (auto _ : state) {
    state.PauseTiming();
    s.LoadScene("Empty");
    ChooseLevel(level);
    state.ResumeTiming();
    if (!s.LoadScene(scene)) return state.SkipWithError(("cannot load " + scene).c_str());
  }
  state.counters["objects"] = static_cast<double>(s.GetEngine().Scenes().ActiveScene().Objects().size());
}

void BM_LoadSceneAsync(benchmark::State& state, const std::string& scene, int level) {
  bench::GameSession& s = FreshSession();
  if (!s.Error().empty()) return state.SkipWithError(s.Error().c_str());
  double longestFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.LoadScene("Empty");
    ChooseLevel(level);
    state.ResumeTiming();
    auto op = s.GetEngine().Scenes().LoadSceneAsync(scene);
    while (op && !op->IsDone()) {
      const int64_t begin = bench::MonotonicNs();
      s.GetEngine().RunFrame();
      longestFrame = std::max(longestFrame, (bench::MonotonicNs() - begin) / 1e6);
    }
    if (!op || op->Failed()) return state.SkipWithError(("cannot load " + scene).c_str());
  }
  state.counters["async_frame_ms"] = longestFrame;
}

void RegisterAll() {
  for (const char* scene : {"SplashScreen", "Consent", "MainMenu", "LevelSelection", "PlayerSelection"}) {
    benchmark::RegisterBenchmark((std::string("LoadNow/") + scene).c_str(), BM_LoadSceneNow, scene, 0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("LoadAsync/") + scene).c_str(), BM_LoadSceneAsync, scene, 0)
        ->Unit(benchmark::kMillisecond);
  }
  for (int level : kLevels) {
    const std::string name = "GamePlay/level" + std::to_string(level);
    benchmark::RegisterBenchmark(("LoadNow/" + name).c_str(), BM_LoadSceneNow, "GamePlay", level)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("LoadAsync/" + name).c_str(), BM_LoadSceneAsync, "GamePlay", level)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace airtime

int main(int argc, char** argv) {
  auto quiet = std::make_shared<airtime::Quiet>();
  airtime::Log::AddSink(quiet);
  benchmark::Initialize(&argc, argv);
  airtime::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  airtime::session.reset();  // before the process-wide records it uses are torn down
  airtime::Log::RemoveSink(quiet);
  return 0;
}
