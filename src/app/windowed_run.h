#pragma once
// The windowed run: the SDL front end on the engine, frames paced by the real clock.

#include "app/command_line.h"
#ifdef __EMSCRIPTEN__
#include "platform/present/web/web_present.h"  // the page is the window (web_run.cpp)
#else
#include "platform/present/sdl/windowed_present.h"
#endif

namespace airtime {

class Engine;

class WindowedRun {
 public:
  // Opens the window and installs the windowed presentation, before the first scene loads so the
  // scene sees the real screen size. False (logged) when no window can be opened.
  bool Open(Engine& engine, const CommandLine& options);
  // Runs frames on real time until quit, --seconds or --frames; then writes --screenshot if asked.
  // Returns the process exit code (1 when the screenshot cannot be written).
  int Run(Engine& engine, const CommandLine& options);

 private:
#ifdef __EMSCRIPTEN__
  WebPresent present_;
#else
  WindowedPresent present_;
#endif
};

// True when SDL can open a window: a display is set, or SDL renders offscreen.
bool WindowSystemAvailable();

}  // namespace airtime
