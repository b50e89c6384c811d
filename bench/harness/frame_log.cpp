/*
 * Turns the frame-times text a child process leaves behind into frames and memory figures, then
 * into frame lengths and hitches per scene. Runner owns one temporary directory for its lifetime;
 * each run clears the files it reuses there, starts the child and parses what it wrote. The two
 * analyses work on the parsed frames and expect them in time order.
 */
#include "bench/harness/frame_log.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace airtime::bench {

FrameLog ReadFrameLog(const std::string& path) {
  FrameLog log;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    if (line.rfind("# ", 0) == 0) {
      // "# VmHWM:   1234 kB" or "# gl_textures current 10 peak 20 bytes"
      std::string hash, name, word;
      fields >> hash >> name;
      if (!name.empty() && name.back() == ':') {
        long long kb = 0;
        if (fields >> kb) log.memory[name.substr(0, name.size() - 1)] = kb;
        continue;
      }
      // Reads word and number pairs: the second example stores "gl_textures current" = 10 and
      // "gl_textures peak" = 20, then stops at "bytes", which no number follows.
      long long value = 0;
      while (fields >> word >> value) log.memory[name + " " + word] = value;
      continue;
    }
    Frame f;
    if (fields >> f.endNs >> f.ms >> f.scene) {
      fields >> f.cpuMs;
      log.frames.push_back(f);
    }
  }
  return log;
}

Runner::Runner() : dir_(MakeTempDir()) {}
Runner::~Runner() { RemoveTree(dir_); }

Run Runner::Once(std::vector<std::string> argv, bool game) {
  const std::string times = dir_ + "/frames.txt", data = dir_ + "/data", output = dir_ + "/output.txt";
  // Without this, a child that writes no frame times would be credited with the previous run's.
  RemoveTree(times);
  RemoveTree(data);
  if (game) argv.insert(argv.end(), {"--data-dir", data, "--seed", "1"});
  Run run;
  run.child = RunChild(argv, {"AIRTIME_FRAME_TIMES=" + times, "SDL_AUDIODRIVER=dummy"}, output);
  run.log = ReadFrameLog(times);
  std::ifstream text(output);
  std::getline(text, run.output);
  return run;
}

std::vector<double> SettledFrames(const std::vector<Frame>& frames, const std::string& scene, size_t limit) {
  std::vector<double> ms;
  int64_t sceneStart = -1;
  std::string current;
  for (const Frame& f : frames) {
    // Coming back to a scene restarts its second, so each stay's opening frames are left out.
    if (f.scene != current) current = f.scene, sceneStart = f.endNs;
    if ((scene.empty() || f.scene == scene) && f.endNs - sceneStart >= 1000000000 && ms.size() < limit)
      ms.push_back(f.ms);
  }
  return ms;
}

// The result points into `frames`, so the caller must keep that vector alive and unchanged while
// using it.
std::vector<SceneHitches> HitchesPerScene(const std::vector<Frame>& frames) {
  std::vector<SceneHitches> stays;
  std::vector<std::vector<const Frame*>> settled;
  for (const Frame& f : frames) {
    if (stays.empty() || stays.back().scene != f.scene) {
      SceneHitches stay;
      stay.scene = f.scene;
      stay.startNs = f.endNs;
      stays.push_back(std::move(stay));
      settled.emplace_back();
    }
    if (f.endNs - stays.back().startNs >= 1000000000) settled.back().push_back(&f);
  }
  // A second pass, because the thresholds need the median of the whole stay.
  for (size_t i = 0; i < stays.size(); ++i) {
    SceneHitches& s = stays[i];
    std::vector<double> ms, cpu;
    for (const Frame* f : settled[i]) ms.push_back(f->ms), cpu.push_back(f->cpuMs);
    s.frames = ms.size();
    s.medianMs = Median(ms);
    s.medianCpuMs = Median(cpu);
    for (const Frame* f : settled[i]) {
      if (f->ms > 2 * s.medianMs) s.hitches.push_back(f);
      // Below a 2 ms median the added 2 ms decides: at 1.5 ms a spike must exceed 3.5, not 3.
      if (f->cpuMs > 2 * s.medianCpuMs && f->cpuMs > s.medianCpuMs + 2) s.cpuSpikes.push_back(f);
    }
  }
  return stays;
}

bool ParseGameRunOptions(int argc, char** argv, const char* program, bool& quick, std::string& game,
                         std::string* quality) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--quick") {
      quick = true;
    } else if (a == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (quality && a == "--quality" && i + 1 < argc) {
      *quality = argv[++i];
    } else {
      std::fprintf(stderr, "%s: unknown option %s\n", program, a.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace airtime::bench
