#include "app/windowed_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/render/asset_memory.h"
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

namespace {

// Per-frame times for the benchmarks (AIRTIME_FRAME_TIMES=FILE): kept in memory during the run and
// written at its end, one line per frame: steady-clock nanoseconds at the frame's end, its length
// in milliseconds, the active scene, the main thread's CPU milliseconds in it (a loaded machine
// stretches the length, not the CPU time, so a frame that did more work shows there). Then "#"
// lines with the process's memory and the image and mesh bytes held.
class FrameTimes {
 public:
  FrameTimes() {
    const char* path = std::getenv("AIRTIME_FRAME_TIMES");
    if (path && *path) path_ = path;
  }
  bool On() const { return !path_.empty(); }
  void Add(std::chrono::steady_clock::time_point end, double ms, double cpuMs, const std::string& scene) {
    if (scenes_.empty() || scenes_.back() != scene) scenes_.push_back(scene);
    frames_.push_back({end.time_since_epoch().count(), ms, cpuMs, scenes_.size() - 1});
  }
  void Write() const {
    std::FILE* out = std::fopen(path_.c_str(), "w");
    if (!out) {
      Log::Error("Frame times: cannot write " + path_);
      return;
    }
    for (const Frame& f : frames_)
      std::fprintf(out, "%lld %.4f %s %.4f\n", static_cast<long long>(f.endNs), f.ms, scenes_[f.scene].c_str(),
                   f.cpuMs);
    WriteMemory(out);
    std::fclose(out);
  }

 private:
  struct Frame {
    long long endNs;
    double ms;
    double cpuMs;
    size_t scene;
  };

  static void WriteMemory(std::FILE* out) {
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, status))
        if (std::string_view(line).starts_with("Vm") || std::string_view(line).starts_with("Rss"))
          std::fprintf(out, "# %s", line);
      std::fclose(status);
    }
    for (int k = 0; k < AssetMemory::kKinds; ++k) {
      auto kind = static_cast<AssetMemory::Kind>(k);
      std::fprintf(out, "# %s current %lld peak %lld bytes\n", AssetMemory::Name(kind),
                   static_cast<long long>(AssetMemory::Current(kind)), static_cast<long long>(AssetMemory::Peak(kind)));
    }
  }
  std::string path_;
  std::vector<std::string> scenes_;
  std::vector<Frame> frames_;
};

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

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

  // Frames take as long as they take; the engine turns real time into fixed physics steps. A run
  // driven by an input script steps its clock a frame at a time instead, held to real time when
  // frames are quicker, so the script lands in the same physics steps as it does headless.
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  const double step = engine.Options().frameStep;
  const bool scripted = !options.inputScript.empty();
  double delta = step;
  long frames = 0;
  FrameTimes times;
  while (!engine.QuitRequested()) {
    if (options.frames >= 0 && frames >= options.frames) break;
    if (options.seconds >= 0 && engine.Clock().realTime + 1e-9 >= options.seconds) break;
    Clock::time_point begin = Clock::now();
    const double cpuBegin = times.On() ? ThreadCpuMs() : 0;
    engine.RunFrame(delta);
    ++frames;
    Clock::time_point now = Clock::now();
    if (times.On())
      times.Add(now, std::chrono::duration<double, std::milli>(now - begin).count(), ThreadCpuMs() - cpuBegin,
                engine.Scenes().ActiveScene().Name());
    if (scripted) {
      std::this_thread::sleep_until(last +
                                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step)));
      last = Clock::now();
      continue;
    }
    delta = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  if (times.On()) times.Write();
  if (!options.screenshot.empty() && !present_.frontEnd->SaveScreenshot(options.screenshot)) return 1;
  return 0;
}

}  // namespace airtime
