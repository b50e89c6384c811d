#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace airtime {
namespace {

bool DisplayAvailable() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

}  // namespace

int RunGame(const CommandLine& options) {
  bool headless = options.headless;
  if (!headless && !DisplayAvailable()) {
    Log::Info("No display found: running headless");
    headless = true;
  }
  EngineOptions engineOptions;
  engineOptions.headless = headless;
  Engine engine(engineOptions);

  auto source = std::make_shared<CodeSceneSource>();
  source->Register("Empty", [](Scene&) {});
  engine.Scenes().SetSource(source);
  engine.Scenes().SetBuildList({"Empty"});
  std::string first = options.scene.empty() ? engine.Scenes().BuildList().front() : options.scene;
  if (!engine.Scenes().LoadSceneNow(first)) return 1;

  long frames = 0;
  while (!engine.QuitRequested()) {
    if (options.frames >= 0 && frames >= options.frames) break;
    if (options.seconds >= 0 && engine.Clock().realTime + 1e-9 >= options.seconds) break;
    engine.RunFrame();
    ++frames;
    if (options.frames < 0 && options.seconds < 0 && headless) break;  // nothing to play yet
  }
  return 0;
}

}  // namespace airtime
