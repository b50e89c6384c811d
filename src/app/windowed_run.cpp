#include "app/windowed_run.h"

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/sdl/sdl_front_end.h"
#include "platform/present/sdl/windowed_present.h"

namespace airtime {

bool WindowSystemAvailable() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || (driver && std::string_view(driver) == "offscreen");
}

bool WindowedRun::Open(Engine& engine, const CommandLine& options) {
  WindowOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  present_ = InstallWindowedPresent(engine, window);
  if (!present_.frontEnd) {
    Log::Error("Window: cannot open the game window (run with --headless to play without one)");
    return false;
  }
  return true;
}

int WindowedRun::Run(Engine& engine, const CommandLine& options) {
  if (!present_.frontEnd) return 1;

  // Frames take as long as they take; the engine turns real time into fixed physics steps.
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  double delta = engine.Options().frameStep;
  long frames = 0;
  while (!engine.QuitRequested()) {
    if (options.frames >= 0 && frames >= options.frames) break;
    if (options.seconds >= 0 && engine.Clock().realTime + 1e-9 >= options.seconds) break;
    engine.RunFrame(delta);
    ++frames;
    Clock::time_point now = Clock::now();
    delta = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  if (!options.screenshot.empty() && !present_.frontEnd->SaveScreenshot(options.screenshot)) return 1;
  return 0;
}

}  // namespace airtime
