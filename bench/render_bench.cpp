// Frame time of the windowed front end at 1280x720: a course-sized scene of 500 lit boxes under a
// full UI screen (50 widgets with text), against the floor of an empty frame (clear and swap)
// measured in the same run; then a chase view of a course with sky, fog and the sun's shadow under
// each quality preset and single settings changed from medium (shadow taps, edge smoothing against
// multisampling, render scale), so their costs can be compared on one machine in one run.
//   tests/run-windowed.sh build/bench/render_bench --benchmark_min_time=5
// Counters: median_ms and p99_ms over the timed frames; the label is the GL renderer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/harness/game_session.h"
#include "bench/harness/measure.h"
#include "platform/core/engine.h"
#include "platform/present/render/environment.h"
#include "platform/present/render/quality.h"
#include "platform/present/sdl/sdl_front_end.h"
#include "platform/present/sdl/windowed_present.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/ui_shiny.h"
#include "tests/platform/present/windowed/test_scene_kit.h"

namespace airtime {
namespace {

using namespace airtime::testing;

void BuildCourse(Scene& scene) {
  AddCamera(scene, {0, 14, -30}, {25, 0, 0});
  AddSun(scene, {50, 30, 0});
  AddShape(scene, "Ground", MeshKind::Plane, Color::FromBytes(90, 140, 80), {0, 0, 20}, {120, 1, 120});
  for (int i = 0; i < 500; ++i) {
    int row = i / 25, column = i % 25;
    Color color = Color::FromBytes(80 + (i * 37) % 170, 80 + (i * 91) % 170, 80 + (i * 53) % 170);
    AddShape(scene, "Box", MeshKind::Box, color, {(column - 12) * 2.2f, 0.5f + (i % 3) * 0.4f, row * 2.5f},
             {1.2f, 1 + (i % 3) * 0.8f, 1.2f}, {0, static_cast<float>((i * 17) % 90), 0});
  }
}

// A chase view down a road of decks and ramps over a ground plane, a car with its shadow, the sky
// filling the top half, the far end in the fog: the shape of a GamePlay frame.
void BuildChaseView(Scene& scene) {
  AddCamera(scene, {0, 3.2f, -7}, {12, 0, 0});
  Environment* look = scene.CreateObject("Look")->AddComponent<Environment>();
  look->cloudCover = 0.4f;
  look->fogStart = 120;
  look->fogEnd = 700;
  AddShape(scene, "Ground", MeshKind::Plane, Color::FromBytes(200, 160, 105), {0, -6, 300}, {1500, 1, 1500});
  for (int i = 0; i < 120; ++i) {
    float z = i * 8.0f;
    float x = std::sin(i * 0.15f) * 12;
    AddShape(scene, "Deck", MeshKind::Box, Color::FromBytes(110, 115, 125), {x, -0.25f, z}, {10, 0.5f, 8.2f});
    if (i % 10 == 5)
      AddShape(scene, "Ramp", MeshKind::Wedge, Color::FromBytes(230, 190, 40), {x, 0.75f, z}, {9, 1.5f, 6});
    AddShape(scene, "Post", MeshKind::Cylinder, Color::FromBytes(60, 160, 220), {x - 5.5f, 0.5f, z}, {0.3f, 1, 0.3f});
  }
  AddShape(scene, "Car", MeshKind::Box, Colors::Red, {0, 0.9f, 0}, {1.8f, 0.8f, 4});
  AddShape(scene, "Cabin", MeshKind::Box, Color::FromBytes(30, 35, 40), {0, 1.6f, -0.3f}, {1.6f, 0.6f, 2});
}

// 50 widgets: 10 buttons with labels and a shine, 10 filled bars, 10 plain images, 10 labels.
void BuildScreen(Scene& scene) {
  GameObject* canvas = AddCanvas(scene);
  for (int i = 0; i < 10; ++i) {
    float x = 20 + (i % 5) * 250.0f, y = 20 + (i / 5) * 110.0f;
    GameObject* button =
        AddButton(*canvas, "Button", {0, 0}, {x, y}, {230, 90}, {1, 0.7f, 0.1f, 1}, "Level " + std::to_string(i + 1));
    button->AddComponent<UIShiny>();
    Image* bar = AddImage(*canvas, "Bar", {0, 1}, {20.0f + (i % 2) * 620, -20.0f - (i / 2) * 50}, {600, 36},
                          {0.2f, 0.8f, 0.3f, 1})
                     ->GetComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = i % 3 == 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
    bar->SetFillAmount(0.1f * (i + 1));
    AddImage(*canvas, "Star", {1, 0.5f}, {-20.0f - (i % 5) * 70, (i / 5) * 70.0f}, {60, 60}, {1, 1, 0.3f, 1});
    AddLabel(*canvas, "Label", {0.5f, 0.5f}, {0, 120.0f - i * 26}, {700, 26},
             "Coins: " + std::to_string(i * 1250) + "  best time 01:2" + std::to_string(i), 22, Colors::White);
  }
}

struct Harness {
  std::unique_ptr<Engine> engine;
  WindowedPresent present;

  bool Open(bool chase = false) {
    EngineOptions options;
    options.headless = false;
    engine = std::make_unique<Engine>(options);
    auto scenes = std::make_shared<CodeSceneSource>();
    scenes->Register("Bench", [chase](Scene& scene) {
      if (chase) {
        BuildChaseView(scene);
        return;
      }
      BuildCourse(scene);
      BuildScreen(scene);
    });
    engine->Scenes().SetSource(scenes);
    engine->Scenes().SetBuildList({"Bench"});
    WindowOptions window;
    window.vsync = false;  // measure the work, not the display's refresh
    present = InstallWindowedPresent(*engine, window);
    if (!present.frontEnd || !engine->Scenes().LoadSceneNow("Bench")) return false;
    engine->RunFrames(10);  // glyph atlases, uploads
    return true;
  }
};

Harness boxes, chaseView;

Harness& Shared(bool chase = false) {
  Harness& harness = chase ? chaseView : boxes;
  static bool opened[2] = {false, false};
  static bool tried[2] = {false, false};
  if (!tried[chase]) {
    // One window at a time: the other harness's window goes first.
    Harness& other = chase ? boxes : chaseView;
    other.engine.reset();
    other.present = {};
    tried[!chase] = false;
    tried[chase] = true;
    opened[chase] = harness.Open(chase);
  }
  bool isOpen = opened[chase];
  if (isOpen) {
    static bool printed = false;
    if (!printed) std::fprintf(stderr, "GL renderer: %s\n", harness.present.frontEnd->RendererDescription().c_str());
    printed = true;
  }
  return harness;
}

template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame, bool chase = false) {
  Harness& h = Shared(chase);
  if (!h.present.frontEnd) {
    state.SkipWithError("no window (run under a display, e.g. tests/run-windowed.sh)");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    frame(h);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["frames"] = static_cast<double>(ms.size());
  state.counters["world_draws"] = h.present.frontEnd->Renderer().Stats().worldDrawCalls;
  state.counters["ui_draws"] = h.present.frontEnd->Renderer().Stats().uiDrawCalls;
  state.SetLabel(h.present.frontEnd->RendererDescription());
}

void BM_EmptyFrame(benchmark::State& state) {
  TimeFrames(state, [](Harness& h) { h.present.frontEnd->RenderEmptyFrame(); });
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole engine frame: input, updates, UI layout and painting, 3D and UI passes, swap.
void BM_BoxesAndUiFrame(benchmark::State& state) {
  TimeFrames(state, [](Harness& h) { h.engine->RunFrame(1.0 / 60); });
}
BENCHMARK(BM_BoxesAndUiFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The chase view under a preset (0 low, 1 medium, 2 high) or under medium with one setting changed.
const struct Variant {
  const char* name;
  QualitySettings settings;
} kVariants[] = {
    {"low", Quality::SettingsFor(QualityPreset::Low)},
    {"medium", Quality::SettingsFor(QualityPreset::Medium)},
    {"high", Quality::SettingsFor(QualityPreset::High)},
    {"medium, no shadows",
     [] {
       QualitySettings s = Quality::SettingsFor(QualityPreset::Medium);
       s.shadowMapSize = 0;
       return s;
     }()},
    {"medium, 4 shadow taps",
     [] {
       QualitySettings s = Quality::SettingsFor(QualityPreset::Medium);
       s.shadowTaps = 4;
       return s;
     }()},
    {"medium with the edge blend",
     [] {
       QualitySettings s = Quality::SettingsFor(QualityPreset::Medium);
       s.smoothing = EdgeSmoothing::Blend;
       return s;
     }()},
    {"medium with FXAA",
     [] {
       QualitySettings s = Quality::SettingsFor(QualityPreset::Medium);
       s.smoothing = EdgeSmoothing::Fxaa;
       return s;
     }()},
    {"medium with 4x MSAA",
     [] {
       QualitySettings s = Quality::SettingsFor(QualityPreset::Medium);
       s.smoothing = EdgeSmoothing::None;
       s.msaaSamples = 4;
       return s;
     }()},
    {"medium with 2x MSAA",
     [] {
       QualitySettings s = Quality::SettingsFor(QualityPreset::Medium);
       s.smoothing = EdgeSmoothing::None;
       s.msaaSamples = 2;
       return s;
     }()},
    {"medium at 0.75 scale",
     [] {
       QualitySettings s = Quality::SettingsFor(QualityPreset::Medium);
       s.renderScale = 0.75f;
       return s;
     }()},
};

void BM_ChaseViewFrame(benchmark::State& state) {
  const Variant& v = kVariants[state.range(0)];
  Quality::SetOverride(v.settings);
  TimeFrames(
      state, [](Harness& h) { h.engine->RunFrame(1.0 / 60); }, true);
  Quality::SetOverride(std::nullopt);
  state.SetLabel(v.name);
}
BENCHMARK(BM_ChaseViewFrame)
    ->DenseRange(0, static_cast<int>(std::size(kVariants)) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A real level as the player sees it: the shipped GamePlay scene, the autopilot driving, every
// frame a whole engine frame of 1/60 s (so each run draws the same frames, whatever the machine's
// load). The count-down is run first, then the timed frames cover the drive with its jumps.
// cpu_ms is the process's CPU time per frame: with LP_NUM_THREADS=0 the software renderer
// rasterises on the calling thread, so it is the frame's whole work and the figure to compare
// builds by on a loaded machine.
// AIRTIME_BENCH_QUICK (the build's smoke run) draws a few frames of it instead.
const bool kQuick = std::getenv("AIRTIME_BENCH_QUICK") != nullptr;

void BM_GamePlayFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const auto preset = static_cast<QualityPreset>(state.range(1));
  boxes = {};
  chaseView = {};
  Quality::SetCommandLine(preset);
  WindowedPresent present;
  bench::GameSession session(nullptr, [&present](Engine& engine) {
    WindowOptions window;
    window.vsync = false;
    present = InstallWindowedPresent(engine, window);
    return present.frontEnd != nullptr;
  });
  if (!session.Error().empty() || !session.StartLevel(level)) {
    state.SkipWithError(session.Error().empty() ? "GamePlay did not load" : session.Error().c_str());
    Quality::SetCommandLine(std::nullopt);
    return;
  }
  session.EngageAutopilot();
  Engine& engine = session.GetEngine();
  engine.RunFrames(kQuick ? 30 : 8 * 60);  // the tips, the count-down and the start
  std::vector<double> ms;
  int mapsDrawn = 0;
  int64_t draws = 0, triangles = 0;
  int64_t cpuStart = bench::ProcessCpuNs();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.RunFrame(1.0 / 60);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
    const RendererStats stats = present.frontEnd->Renderer().Stats();
    mapsDrawn += stats.shadowMapDrawn;
    draws += stats.worldDrawCalls + stats.uiDrawCalls;
    triangles += stats.worldTriangles;
  }
  double cpuMs = (bench::ProcessCpuNs() - cpuStart) / 1e6;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["cpu_ms"] = cpuMs / static_cast<double>(ms.size());
  // Per frame, averaged: what the driver's calling thread sets up and bins.
  state.counters["draws"] = static_cast<double>(draws) / static_cast<double>(ms.size());
  state.counters["world_triangles"] = static_cast<double>(triangles) / static_cast<double>(ms.size());
  state.counters["shadow_maps"] = mapsDrawn;  // frames that drew the shadow map again
  state.SetLabel(std::string("level ") + std::to_string(level) + ", " + Quality::Name(preset));
  Quality::SetCommandLine(std::nullopt);
}
BENCHMARK(BM_GamePlayFrame)
    ->Args({1, static_cast<int>(QualityPreset::Medium)})
    ->Args({1, static_cast<int>(QualityPreset::Low)})
    ->Args({39, static_cast<int>(QualityPreset::Medium)})
    ->Args({39, static_cast<int>(QualityPreset::Low)})
    ->Iterations(kQuick ? 20 : 600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace airtime

BENCHMARK_MAIN();
