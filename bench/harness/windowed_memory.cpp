// Peak resident memory of the airtime binary windowed through level 1 driven by the autopilot
// (target 120 MB), with what it is made of: the resident set at the end split into file-backed
// pages (the program and its libraries: Mesa's llvmpipe and LLVM are most of it) and anonymous
// memory, and the image and mesh bytes the game held, on the CPU and handed to the GL driver (with
// llvmpipe that is process memory too). The floor beside it: a bare SDL window with the game's GL
// context. Run under a display (tests/run-windowed.sh).
// The preset is fixed (medium unless --quality says otherwise): on auto the first frames choose by
// how fast they ran, so a busy machine measured the low preset's programs and frame target instead.
// Options: --quick (a short run, for ./check), --game PATH (another build of the binary), --quality Q.
#include <cstdio>
#include <string>

#include "bench/harness/frame_log.h"

namespace airtime::bench {
namespace {

double Mb(long long bytes) { return bytes / (1024.0 * 1024.0); }

int Main(int argc, char** argv) {
  bool quick = false;
  std::string game = AIRTIME_BINARY;
  std::string quality = "medium";
  if (!ParseGameRunOptions(argc, argv, "windowed_memory", quick, game, &quality)) return 2;
  Runner runner;
  std::printf("%s\n", MachineLine().c_str());
  Run floor = runner.Once({WINDOW_FLOOR_BINARY, "--frames", "60"}, false);
  Run level = runner.Once({game, "--window", "1280x720", "--autopilot", "--level", "1", "--seconds", quick ? "4" : "50",
                           "--quality", quality});
  if (level.child.exitCode != 0 || level.log.frames.empty()) {
    std::fprintf(stderr,
                 "windowed_memory: the game did not run windowed (run under a display, e.g. tests/run-windowed.sh)\n");
    return 1;
  }
  const auto& m = level.log.memory;
  auto kb = [&](const char* key) { return m.count(key) ? m.at(key) / 1024.0 : -1.0; };
  auto bytes = [&](const std::string& key) { return m.count(key) ? Mb(m.at(key)) : -1.0; };
  std::printf("windowed_peak_rss level 1 %.1f MB  (target <= 120; whole level, %s preset)\n",
              level.child.maxRssKb / 1024.0, quality.c_str());
  std::printf("  floor: bare window and GL context %.1f MB\n", floor.child.maxRssKb / 1024.0);
  std::printf(
      "  at the end: resident %.1f MB = file-backed %.1f (program and libraries) + anonymous %.1f + shared %.1f\n",
      kb("VmRSS"), kb("RssFile"), kb("RssAnon"), kb("RssShmem"));
  for (const char* kind : {"cpu_textures", "gl_textures", "cpu_meshes", "gl_meshes"})
    std::printf("  %-12s peak %6.2f MB, at the end %6.2f MB\n", kind, bytes(std::string(kind) + " peak"),
                bytes(std::string(kind) + " current"));
  std::printf("%s\n", MachineLine().c_str());
  return 0;
}

}  // namespace
}  // namespace airtime::bench

int main(int argc, char** argv) { return airtime::bench::Main(argc, argv); }
