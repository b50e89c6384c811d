#pragma once
// The airtime binary's frame-times file (AIRTIME_FRAME_TIMES, written by the windowed loop) as the
// windowed harnesses read it: one frame a line, then "#" lines with the process's memory and the
// image and mesh bytes it held; and runs of the binary with a fresh data directory each.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/harness/measure.h"

namespace airtime::bench {

struct Frame {
  int64_t endNs = 0;
  double ms = 0;
  std::string scene;
  double cpuMs = 0;  // the main thread's CPU time in the frame
};

struct FrameLog {
  std::vector<Frame> frames;
  // "VmHWM", "RssAnon", ... in kB; "gl_textures peak", "cpu_meshes current", ... in bytes.
  std::map<std::string, long long> memory;
};

FrameLog ReadFrameLog(const std::string& path);

struct Run {
  ChildRun child;
  FrameLog log;
  std::string output;  // the child's first line of standard output
};

class Runner {
 public:
  Runner();
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // One run of a program with its frame times recorded; the game keeps its save in a folder of its
  // own, fresh for each run so the consent dialog and the first-run paths stay the same.
  Run Once(std::vector<std::string> argv, bool game = true);

 private:
  std::string dir_;
};

// Frame lengths in `scene` once it has run for a second, at most `limit` of them.
std::vector<double> SettledFrames(const std::vector<Frame>& frames, const std::string& scene, size_t limit);

// Hitches of one stay in a scene, its first second left out: frames longer than twice the stay's
// median, and (to tell the game's own work from a loaded machine's preemption) frames whose main
// thread used more than twice its median CPU time and at least 2 ms more than it.
struct SceneHitches {
  std::string scene;
  size_t frames = 0;
  double medianMs = 0, medianCpuMs = 0;
  std::vector<const Frame*> hitches;
  std::vector<const Frame*> cpuSpikes;
  int64_t startNs = 0;  // end of the stay's first frame
};
std::vector<SceneHitches> HitchesPerScene(const std::vector<Frame>& frames);

// The options of the harnesses that run one build of the game: --quick (a short smoke run) and
// --game PATH (another build, for before/after pairs), and --quality Q where `quality` is given.
// False, after saying why, on anything else.
bool ParseGameRunOptions(int argc, char** argv, const char* program, bool& quick, std::string& game,
                         std::string* quality = nullptr);

}  // namespace airtime::bench
