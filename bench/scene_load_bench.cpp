// Loading a scene file of 5,000 objects: parsing and validation (what runs off the main thread)
// and instantiation (what runs on it) measured separately.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/scene/json_scene_source.h"

namespace airtime {
namespace {

class Prop final : public Component {
 public:
  static void Describe(TypeBuilder<Prop>& t) {
    t.Field("Mass", &Prop::Mass);
    t.Field("Points", &Prop::Points);
    t.Field("Breakable", &Prop::Breakable);
    t.Field("Label", &Prop::Label);
    t.Field("Offset", &Prop::Offset);
    t.Field("Next", &Prop::Next);
    t.Field("OnHit", &Prop::OnHit);
    t.Operation("Hit", &Prop::Hit);
  }
  void Hit(int32_t) {}
  float Mass = 1;
  int32_t Points = 0;
  bool Breakable = false;
  std::string Label;
  Vector3 Offset{0, 0, 0};
  Ref<GameObject> Next;
  Event OnHit;
};

constexpr int kGroups = 50;
constexpr int kPerGroup = 99;  // 50 groups of 1 + 99 objects: 5,000 in all

// Every object has a transform and a component with six fields, one a reference to a sibling;
// every tenth also binds a call.
std::string MakeScene() {
  std::string s = "{\n  \"objects\": [\n";
  for (int g = 0; g < kGroups; ++g) {
    std::string group = "Group" + std::to_string(g);
    s += "    {\"name\": \"" + group + "\", \"transform\": {\"position\": [" + std::to_string(g * 10) +
         ", 0, 0]}, \"children\": [\n";
    for (int i = 0; i < kPerGroup; ++i) {
      std::string next = group + "/Item" + std::to_string((i + 1) % kPerGroup);
      s += "      {\"name\": \"Item" + std::to_string(i) + "\", \"tag\": \"Props\", \"layer\": 3,\n";
      s += "       \"transform\": {\"position\": [" + std::to_string(i) + ", 1.5, -2], \"rotation\": [0, " +
           std::to_string(i * 3 % 360) + ", 0], \"scale\": [1, 1, 1]},\n";
      s += "       \"components\": [{\"type\": \"Prop\", \"fields\": {\"Mass\": 2.5, \"Points\": " + std::to_string(i) +
           ", \"Breakable\": true, \"Label\": \"crate\", \"Offset\": [0, 0.5, 0], \"Next\": \"" + next + "\"";
      if (i % 10 == 0)
        s += ", \"OnHit\": [{\"target\": \"" + next +
             "\", \"component\": \"Prop\", \"operation\": \"Hit\", \"arg\": 1}]";
      s += "}}]}";
      s += i + 1 < kPerGroup ? ",\n" : "\n";
    }
    s += g + 1 < kGroups ? "    ]},\n" : "    ]}\n";
  }
  s += "  ]\n}\n";
  return s;
}

struct Fixture {
  Fixture() { registry.Register<Prop>("Prop"); }
  ComponentRegistry registry;
  std::string text = MakeScene();
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_SceneParseAndValidate(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    std::string error;
    auto prepared = PrepareSceneText(f.registry, f.text, "bench.json", error);
    if (!prepared) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(prepared);
  }
  state.counters["objects"] = kGroups * (kPerGroup + 1);
  state.counters["bytes"] = static_cast<double>(f.text.size());
}
BENCHMARK(BM_SceneParseAndValidate)->Unit(benchmark::kMillisecond);

// The JSON library's own parse of the same text, the floor under the first figure.
void BM_JsonParseOnly(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    auto document = nlohmann::json::parse(f.text);
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_SceneInstantiate(benchmark::State& state) {
  Fixture& f = Shared();
  std::string error;
  auto prepared = PrepareSceneText(f.registry, f.text, "bench.json", error);
  if (!prepared) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine engine;
  for (auto _ : state) {
    Scene scene(engine, "Bench", -1);
    engine.BeginSceneBuild();
    InstantiatePreparedScene(*prepared, scene);
    engine.EndSceneBuild(scene);  // wakes the components, as a scene switch does
    state.PauseTiming();
    engine.DestroyAllIn(scene);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(PreparedObjectCount(*prepared));
}
BENCHMARK(BM_SceneInstantiate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace airtime

BENCHMARK_MAIN();
