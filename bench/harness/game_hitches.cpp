// Hitches windowed, per scene: frames longer than twice the scene's median once the scene has run
// for a second (target: none in a quiet run), on the airtime binary at 1280x720 (run under a
// display, e.g. tests/run-windowed.sh). Two runs: the player's path from the consent dialog through
// the menus into level 1 (loaded asynchronously), its win, the interstitial and back to the menu;
// and the last mega-ramp level started directly (the longest jumps). Each hitch is listed with
// its time in the scene and its main thread's CPU time, and frames whose main thread worked more
// than twice its median are counted apart: those are the game's own; the rest is the machine.
// Options: --quick (a short run, for ./check), --game PATH (another build of the binary).
#include <cstdio>
#include <string>
#include <vector>

#include "bench/harness/frame_log.h"

namespace airtime::bench {
namespace {

int Report(const char* run, const FrameLog& log) {
  int total = 0;
  for (const SceneHitches& s : HitchesPerScene(log.frames)) {
    if (s.frames == 0) continue;  // a stay shorter than a second
    std::printf("hitches %-10s %-16s %zu of %5zu frames over 2 x %.2f ms; main thread over 2 x %.2f ms CPU: %zu\n", run,
                s.scene.c_str(), s.hitches.size(), s.frames, s.medianMs, s.medianCpuMs, s.cpuSpikes.size());
    for (size_t i = 0; i < s.hitches.size() && i < 8; ++i)
      std::printf("    at %6.2f s: %6.1f ms, main thread %5.1f ms CPU\n", (s.hitches[i]->endNs - s.startNs) / 1e9,
                  s.hitches[i]->ms, s.hitches[i]->cpuMs);
    for (size_t i = 0; i < s.cpuSpikes.size() && i < 8; ++i)
      std::printf("    main thread busy at %6.2f s: %6.1f ms, %5.1f ms CPU\n",
                  (s.cpuSpikes[i]->endNs - s.startNs) / 1e9, s.cpuSpikes[i]->ms, s.cpuSpikes[i]->cpuMs);
    total += static_cast<int>(s.hitches.size());
  }
  return total;
}

int Main(int argc, char** argv) {
  bool quick = false;
  std::string game = AIRTIME_BINARY;
  if (!ParseGameRunOptions(argc, argv, "game_hitches", quick, game)) return 2;
  Runner runner;
  std::printf("%s\n", MachineLine().c_str());
  Run path = runner.Once(
      {game, "--window", "1280x720", "--autopilot", "--input", PATH_INPUT, "--seconds", quick ? "12" : "68"});
  if (path.child.exitCode != 0 || path.log.frames.empty()) {
    std::fprintf(stderr,
                 "game_hitches: the game did not run windowed (run under a display, e.g. tests/run-windowed.sh)\n");
    return 1;
  }
  int total = Report("path", path.log);
  Run mega = runner.Once(
      {game, "--window", "1280x720", "--autopilot", "--level", "39", "--mode", "2", "--seconds", quick ? "3" : "68"});
  total += Report("level 39", mega.log);
  std::printf("hitches_after_first_second %d frames over twice their scene's median (target 0)\n", total);
  std::printf("%s\n", MachineLine().c_str());
  return 0;
}

}  // namespace
}  // namespace airtime::bench

int main(int argc, char** argv) { return airtime::bench::Main(argc, argv); }
