// Whole-run windowed figures, measured on the airtime binary itself at 1280x720 (run under a
// display, e.g. tests/run-windowed.sh): start-up to the first frame of the main menu, headless
// and windowed, over the floor of a bare SDL window with its GL context; frame time in every scene
// over the empty-frame floor; hitches and peak memory through whole autopilot levels.
// Options: --repetitions R (start-ups, default 5), --quick (short runs, for ./check), --quality Q
// (the levels' preset: low, medium or high; default the game's own choice), --levels-only (only
// the autopilot levels, with the process's CPU time per frame beside their frame times), --game
// PATH (another build's game binary, to compare builds in turns with one harness).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/harness/frame_log.h"
#include "bench/harness/measure.h"

namespace airtime::bench {
namespace {

// Process start to the end of its first frame, in milliseconds.
double ToFirstFrame(const Run& run) {
  return run.log.frames.empty() ? -1 : (run.log.frames.front().endNs - run.child.startNs) / 1e6;
}

void PrintFrames(const std::string& what, const std::vector<double>& ms, double firstMs) {
  double worst = ms.empty() ? 0 : Percentile(ms, 100);
  std::printf("frame %-28s median %6.2f ms  p99 %6.2f ms  max %6.1f ms  (%zu frames; first frame %.0f ms)\n",
              what.c_str(), Median(ms), Percentile(ms, 99), worst, ms.size(), firstMs);
}

// Whole levels driven by the autopilot: level 1, and the last mega-ramp level (the highest start
// and the longest jumps, so long stretches with the car in the air over the biggest ramps).
bool RunLevels(Runner& runner, const std::string& game, bool quick, const std::string& quality, bool cpu) {
  struct Level {
    const char* name;
    std::vector<std::string> args;
    double seconds;
  };
  const Level levels[] = {{"GamePlay level 1", {"--level", "1"}, 36},
                          {"GamePlay level 39", {"--level", "39", "--mode", "2"}, 68}};
  bool ok = true;
  for (const Level& level : levels) {
    std::vector<std::string> argv = {game,          "--window",  "1280x720",
                                     "--autopilot", "--seconds", std::to_string(quick ? 3.0 : level.seconds)};
    argv.insert(argv.end(), level.args.begin(), level.args.end());
    if (!quality.empty()) argv.insert(argv.end(), {"--quality", quality});
    Run run = runner.Once(argv);
    ok = ok && run.child.exitCode == 0 && !run.log.frames.empty();
    std::vector<double> settled = SettledFrames(run.log.frames, "GamePlay", run.log.frames.size());
    PrintFrames(level.name, settled, run.log.frames.empty() ? -1 : run.log.frames.front().ms);
    int hitches = 0;
    for (double ms : settled) hitches += ms > 16.7;
    std::printf("hitches %-26s %d frames over 16.7 ms after the scene's first second (target 0)\n", level.name,
                hitches);
    std::printf("windowed_peak_rss %-20s %.1f MB  (target < 200)\n", level.name, run.child.maxRssKb / 1024.0);
    // With LP_NUM_THREADS=0 the software renderer draws on the game's thread: this is then the
    // frame's whole work, the figure a loaded machine moves least.
    if (cpu && !run.log.frames.empty())
      std::printf("cpu_per_frame %-24s %.2f ms  (the process, every thread, start-up included)\n", level.name,
                  run.child.cpuMs / static_cast<double>(run.log.frames.size()));
  }
  return ok;
}

int Main(int argc, char** argv) {
  int repetitions = 5;
  bool quick = false, levelsOnly = false;
  std::string quality, game = AIRTIME_BINARY;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--quick")
      quick = true;
    else if (a == "--levels-only")
      levelsOnly = true;
    else if (a == "--quality" && i + 1 < argc)
      quality = argv[++i];
    else if (a == "--game" && i + 1 < argc)
      game = argv[++i];
    else if (a == "--repetitions" && i + 1 < argc)
      repetitions = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "game_windowed: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (quick) repetitions = 1;
  const std::string floorProgram = WINDOW_FLOOR_BINARY;
  const long frames = quick ? 90 : 700;  // the first second is left out, then 600 are kept
  const size_t kept = quick ? 30 : 600;
  Runner runner;
  std::printf("%s\n", MachineLine().c_str());

  if (levelsOnly) return RunLevels(runner, game, quick, quality, true) ? 0 : 1;

  // The floor: a bare window and GL context, then empty frames (clear and swap).
  Run floor = runner.Once({floorProgram, "--frames", std::to_string(frames)}, false);
  if (floor.child.exitCode != 0 || floor.log.frames.empty()) {
    std::fprintf(stderr, "game_windowed: no window (run under a display, e.g. tests/run-windowed.sh)\n");
    return 1;
  }
  std::vector<double> floorStart;
  for (int r = 0; r < repetitions; ++r) {
    Run one = runner.Once({floorProgram, "--frames", "1"}, false);
    floorStart.push_back(ToFirstFrame(one));
  }
  std::vector<double> empty;
  for (size_t i = floor.log.frames.size() > kept ? floor.log.frames.size() - kept : 0; i < floor.log.frames.size(); ++i)
    empty.push_back(floor.log.frames[i].ms);
  std::printf(
      "startup_floor_window_and_context  median %.0f ms  (process start to the first swap of a bare SDL window)\n",
      Median(floorStart));
  PrintFrames("empty (clear and swap)", empty, floor.log.frames.front().ms);

  // Start-up to the first frame of the main menu; --scene skips the splash wait and the consent dialog.
  std::vector<double> windowedStart, headlessStart;
  for (int r = 0; r < repetitions; ++r) {
    windowedStart.push_back(
        ToFirstFrame(runner.Once({game, "--window", "1280x720", "--scene", "MainMenu", "--frames", "1"})));
    // The headless loop keeps no frame times: process start to exit after one frame, an upper bound.
    headlessStart.push_back(runner.Once({game, "--headless", "--scene", "MainMenu", "--frames", "1"}).child.wallMs);
  }
  std::printf("startup_windowed  median %.0f ms  p90 %.0f ms  (target < 600)\n", Median(windowedStart),
              Percentile(windowedStart, 90));
  std::printf("startup_headless  median %.0f ms  p90 %.0f ms  (target < 300; start to exit after the first frame)\n",
              Median(headlessStart), Percentile(headlessStart, 90));

  // Every menu scene on its own.
  for (const char* scene : {"SplashScreen", "Consent", "MainMenu", "LevelSelection", "PlayerSelection"}) {
    Run run = runner.Once({game, "--window", "1280x720", "--scene", scene, "--frames", std::to_string(frames)});
    PrintFrames(scene, SettledFrames(run.log.frames, scene, kept),
                run.log.frames.empty() ? -1 : run.log.frames.front().ms);
  }

  RunLevels(runner, game, quick, quality, false);
  {
    Run headless = runner.Once({game, "--headless", "--autopilot", "--level", "1", "--seconds", quick ? "3" : "36"});
    std::printf("headless_peak_rss GamePlay level 1 %.1f MB  (target < 60; the binary, whole level)\n",
                headless.child.maxRssKb / 1024.0);
  }
  std::printf("GL renderer: %s\n", floor.output.c_str());
  return 0;
}

}  // namespace
}  // namespace airtime::bench

int main(int argc, char** argv) { return airtime::bench::Main(argc, argv); }
