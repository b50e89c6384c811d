// sound_capture: the first seconds of a level as the player would hear them. The game runs headless
// with the autopilot at its fixed 60 frames a second, and after each frame OpenAL mixes that
// frame's sound into memory (a loopback device), so the file is what a sound card would have played,
// the same on every run. Beside it, a trace of the engine's revs and gear per frame for the plot.
//
//   sound_capture [--level N] [--vehicle I] [--seconds S] --out FILE.wav [--trace FILE.csv]
//
// tools/sound_capture/capture.sh makes the capture and the spectrogram in docs/.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "gameplay/driving/autopilot.h"
#include "packages/analytics/analytics_sdk.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/present/audio/openal/openal_mixer.h"
#include "platform/present/headless/headless_present.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"
#include "vehicle/engine_sound.h"

namespace {

using namespace airtime;

constexpr int kRate = 24000;  // 400 frames of sound per 60th of a second
constexpr int kFps = 60;
constexpr int kOutRate = kRate / 2;  // the written file: enough for the engine note and its harmonics

struct Options {
  int level = 1;
  int vehicle = 0;
  double seconds = 20;
  std::string out;
  std::string trace;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--level")
      o.level = std::atoi(value.c_str());
    else if (arg == "--vehicle")
      o.vehicle = std::atoi(value.c_str());
    else if (arg == "--seconds")
      o.seconds = std::atof(value.c_str());
    else if (arg == "--out")
      o.out = value;
    else if (arg == "--trace")
      o.trace = value;
    else
      return false;
  }
  return argc % 2 == 1 && !o.out.empty() && o.level > 0 && o.seconds > 0;
}

// Mono 16-bit PCM.
bool WriteWav(const std::string& file, const std::vector<int16_t>& samples, int rate) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate) * 2),
      u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return static_cast<bool>(out);
}

// Stereo at kRate to mono at kOutRate, through a small low-pass so nothing folds down.
std::vector<int16_t> Downmix(const std::vector<int16_t>& stereo) {
  std::vector<float> mono(stereo.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  std::vector<int16_t> out;
  for (size_t i = 1; i + 1 < mono.size(); i += 2) {
    const float v = 0.25f * mono[i - 1] + 0.5f * mono[i] + 0.25f * mono[i + 1];
    out.push_back(static_cast<int16_t>(std::clamp(v, -32767.0f, 32767.0f)));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: sound_capture [--level N] [--vehicle I] [--seconds S] --out FILE.wav [--trace FILE.csv]\n");
    return 2;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "airtime-sound-capture";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  DataDirectory::SetPath(data.string());
  Preferences::Reload();
  AnalyticsSdk::Initialize(data);

  ComponentRegistry registry;
  const std::string assets = AIRTIME_ASSET_DIR;
  RegisterGameTypes(registry, assets);
  Engine engine(EngineOptions{});
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  std::unique_ptr<OpenAlMixer> device = OpenAlMixer::OpenLoopback(kRate);
  if (!device) {
    std::fprintf(stderr, "sound_capture: OpenAL has no loopback device here\n");
    return 1;
  }
  OpenAlMixer* mixer = device.get();
  InstallHeadlessPresent(engine, std::move(device));
  engine.Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, assets + "/scenes"));
  engine.Scenes().SetBuildList({"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"});
  GameManager& game = GameManager::Instance();
  game.CurrentLevel = options.level;
  game.CurrentMode = options.level > 35 ? 2 : 1;
  game.CurrentPlayer = options.vehicle;
  game.SessionStatus = 1;
  if (!engine.Scenes().LoadSceneNow("GamePlay")) return 1;
  Autopilot::Install(engine);

  std::vector<int16_t> stereo;
  std::ofstream trace;
  if (!options.trace.empty()) {
    trace.open(options.trace);
    trace << "seconds,rpm,gear,speed\n";
  }
  const int frames = static_cast<int>(options.seconds * kFps);
  std::vector<int16_t> block(2 * kRate / kFps);
  for (int frame = 0; frame < frames; ++frame) {
    engine.RunFrame();
    mixer->RenderSamples(block.data(), kRate / kFps);
    stereo.insert(stereo.end(), block.begin(), block.end());
    const VehicleController* car = VehicleController::ActivePlayer();
    const EngineSound* sound = car ? car->GetGameObject().GetComponent<EngineSound>() : nullptr;
    if (trace.is_open() && sound)
      trace << static_cast<double>(frame + 1) / kFps << ',' << sound->Rpm() << ',' << sound->Gear() << ','
            << car->Telemetry().speed << '\n';
  }
  AnalyticsSdk::WaitForDependencyChecks();
  engine.Dispatcher().Drain();
  AnalyticsSdk::Shutdown();
  const bool written = WriteWav(options.out, Downmix(stereo), kOutRate);
  std::filesystem::remove_all(data);
  if (!written) {
    std::fprintf(stderr, "sound_capture: cannot write %s\n", options.out.c_str());
    return 1;
  }
  std::printf("%s: %.1f s of level %d at %d Hz\n", options.out.c_str(), options.seconds, options.level, kOutRate);
  return 0;
}
