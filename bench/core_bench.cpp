// Engine overhead per component update and per routine resume.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace airtime {
namespace {

class Counter : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class Waiter : public Component {
 public:
  int resumes = 0;
  Routine Loop() {
    for (;;) {
      ++resumes;
      co_await NextFrame();
    }
  }
};

// One frame of 10,000 objects, each with one updating component; reported per component.
void BM_FrameOf10kUpdates(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.Scenes().ActiveScene();
  const int count = 10000;
  for (int i = 0; i < count; ++i) scene.CreateObject("Object")->AddComponent<Counter>();
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf10kUpdates)->Unit(benchmark::kMicrosecond);

// One frame resuming 10,000 suspended routines; reported per resume.
void BM_Resume10kRoutines(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.Scenes().ActiveScene();
  const int count = 10000;
  GameObject* host = scene.CreateObject("Host");
  for (int i = 0; i < count; ++i) {
    Waiter* w = host->AddComponent<Waiter>();
    w->StartRoutine(w->Loop());
  }
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

// The empty frame: the floor both figures above include once per frame.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.RunFrame();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
}  // namespace airtime

BENCHMARK_MAIN();
