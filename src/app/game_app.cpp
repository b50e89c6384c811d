#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_root.h"
#include "app/game_types.h"
#include "app/windowed_run.h"
#include "frontend/settings.h"
#include "gameplay/driving/autopilot.h"
#include "packages/analytics/analytics_sdk.h"
#include "persistence/quon_save_load.h"
#include "persistence/record_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/render/quality.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"
#include "state/scenes.h"

namespace airtime {
namespace {

// The build list sits beside the scenes, so a check of "scenes/*.json" checks it too: every name
// must have its scene file next to it.
std::string ValidateBuildList(const std::string& file) {
  std::string error;
  std::vector<std::string> names = ReadBuildList(file, error);
  if (names.empty()) return error.empty() ? file + ": the build list names no scene" : error;
  std::filesystem::path dir = std::filesystem::path(file).parent_path();
  for (const std::string& name : names)
    if (!std::filesystem::exists(dir / (name + ".json")))
      return file + ": scene '" + name + "' has no file " + (dir / (name + ".json")).string();
  return {};
}

// Work the outside services still owe the game is handed over before the engine goes, so a short
// run still writes its analytics, preferences changed since the last save are kept, and the
// save thread has put the last save on disk.
// Ends the run's work; a run that ends with progress off the disk does not end as a success.
int FinishRun(Engine& engine, int status) {
  AnalyticsSdk::WaitForDependencyChecks();
  engine.Dispatcher().Drain();
  Preferences::SaveIfChanged();
  Quon_SaveLoad::WaitForPendingSave();
  std::vector<std::string> unsaved = RecordFile::Unsaved();
  if (unsaved.empty() || status != 0) return status;
  std::string names;
  for (const std::string& path : unsaved) names += (names.empty() ? "" : ", ") + path;
  std::fprintf(stderr, "airtime: progress was not saved: %s could not be written (see the log)\n",
               PrintableLine(names).c_str());
  return kExitProgressNotSaved;
}

// Checks each file in turn and stops at the first bad one.
int ValidateScenes(const ComponentRegistry& registry, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::string error = std::filesystem::path(file).filename() == "build_list.json" ? ValidateBuildList(file)
                                                                                    : ValidateSceneFile(registry, file);
    if (!error.empty()) {
      // The error quotes the file's own keys and values: a hostile one must not reach the terminal raw.
      std::fprintf(stderr, "%s\n", PrintableLine(error).c_str());
      return 1;
    }
    std::printf("%s: ok\n", PrintableLine(file).c_str());
  }
  return 0;
}

// The window as the settings screen last left it, unless the command line says otherwise.
CommandLine WithSavedWindow(const CommandLine& options) {
  CommandLine out = options;
  if (options.windowGiven) return out;
  WindowSize size = GameSettings::Window();
  out.windowWidth = size.width;
  out.windowHeight = size.height;
  out.fullscreen = GameSettings::Fullscreen();
  return out;
}

// GameManager as the vehicle and level selection scenes leave it when they launch a level.
void ChooseLevel(const CommandLine& options) {
  GameManager& game = GameManager::Instance();
  game.CurrentMode = ModeFor(options);
  game.CurrentLevel = *options.level;
  game.CurrentPlayer = options.vehicle;
  game.SessionStatus = 1;
}

// In a web page the frame loop runs after RunGame has handed control back to the browser (which
// unwinds this frame), so there what the loop uses outlives the call.
#ifdef __EMSCRIPTEN__
#define AIRTIME_OUTLIVES_RUN static
#else
#define AIRTIME_OUTLIVES_RUN
#endif

}  // namespace

int RunGame(const CommandLine& options) {
  std::string assetRoot = FindAssetRoot();
  AIRTIME_OUTLIVES_RUN ComponentRegistry registry;
  RegisterGameTypes(registry, assetRoot);
  if (!options.validate.empty()) return ValidateScenes(registry, options.validate);
  if (assetRoot.empty()) {
    std::fprintf(stderr,
                 "airtime: no assets folder with scenes/build_list.json next to the binary or in the build tree\n");
    return 1;
  }
  std::string buildListError;
  std::vector<std::string> buildList = ReadBuildList(assetRoot + "/scenes/build_list.json", buildListError);
  if (buildList.empty()) {
    std::fprintf(stderr, "%s\n", buildListError.c_str());
    return 1;
  }

  if (!options.dataDir.empty()) DataDirectory::SetPath(options.dataDir);
  // One game per data directory: a second one would overwrite the first one's progress.
  AIRTIME_OUTLIVES_RUN DataDirectoryLock dataLock;
  if (std::string lockError; !dataLock.Acquire(DataDirectory::Path(), lockError)) {
    std::fprintf(stderr, "airtime: %s\n", lockError.c_str());
    return kExitDataDirectoryBusy;
  }
  // Writes killed part-way in an earlier run left their temporary files; none can be under way now.
  RemoveStaleTemporaryFiles(DataDirectory::Path());
  // Saves and preference changes happen inside frames (a win, a purchase, the consent): their disk
  // writes go to threads of their own.
  Quon_SaveLoad::WriteInBackground(true);
  Preferences::WriteInBackground(true);
  Quality::SetCommandLine(options.quality);

  bool headless = options.headless;
  if (!headless && !WindowSystemAvailable()) {
    Log::Info("No display found: running headless");
    headless = true;
  }
  EngineOptions engineOptions;
  engineOptions.headless = headless;
  engineOptions.presents = !headless;
  engineOptions.randomSeed = RandomSeedFor(options);
  Log::Info("Random seed " + std::to_string(engineOptions.randomSeed) + " (--seed " +
            std::to_string(engineOptions.randomSeed) + " repeats this run's draws)");
  AIRTIME_OUTLIVES_RUN Engine engine(engineOptions);
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  AIRTIME_OUTLIVES_RUN WindowedRun windowed;
  if (!headless && !windowed.Open(engine, WithSavedWindow(options))) return 1;
  if (headless) InstallHeadlessPresent(engine);
  // Headless with a script and no time limit, the run ends with the script.
  bool untimed = options.seconds < 0 && options.frames < 0;
  if (!options.inputScript.empty() && !AttachInputScript(engine, options.inputScript, headless && untimed)) return 1;

  engine.Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, assetRoot + "/scenes"));
  engine.Scenes().SetBuildList(buildList);
  std::string first = options.scene.empty() ? engine.Scenes().BuildList().front() : options.scene;
  if (options.level) {
    ChooseLevel(options);
    if (options.scene.empty()) first = SceneName(Scenes::GamePlay);
  }
  if (!engine.Scenes().LoadSceneNow(first)) return 1;
  if (!options.recordKeys.empty())
    Autopilot::InstallRecordingKeys(engine, options.recordKeys);
  else if (options.autopilot)
    Autopilot::Install(engine);

  if (!headless) {
    return FinishRun(engine, windowed.Run(engine, options));
  }
  if (!options.screenshot.empty()) {
    Log::Error("Screenshot: a headless run draws nothing, so no screenshot was written");
    return 1;
  }

  long frames = 0;
  while (!engine.QuitRequested()) {
    if (options.frames >= 0 && frames >= options.frames) break;
    if (options.seconds >= 0 && engine.Clock().realTime + 1e-9 >= options.seconds) break;
    engine.RunFrame();
    ++frames;
    if (untimed && headless && options.inputScript.empty()) break;  // nothing to play yet
  }
  return FinishRun(engine, 0);
}

}  // namespace airtime
