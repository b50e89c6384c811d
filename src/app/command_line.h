#pragma once
// The airtime binary's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/present/render/quality.h"

namespace airtime {

struct CommandLine {
  bool showHelp = false;
  bool headless = false;
  double seconds = -1;                // stop after this much unscaled engine time; < 0 runs until quit
  long frames = -1;                   // stop after this many frames; < 0 runs until quit
  std::string dataDir;                // empty: the XDG data home for the game
  std::string scene;                  // first scene; empty: the first of the build list
  std::vector<std::string> validate;  // scene files to check without running
  std::string inputScript;            // timed input actions to play (docs/input-script.md); empty: none
  std::string screenshot;             // windowed: write the last frame to this PNG when the run ends
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  bool windowGiven = false;              // --window or --fullscreen: the command line wins over the saved settings
  std::optional<QualityPreset> quality;  // --quality; unset: the "QualityPreset" preference
  bool autopilot = false;                // the autopilot drives the active vehicle through each level
  std::string recordKeys;                // the autopilot presses keys instead and writes them to this input script
  // A level started directly, as the selection scenes would start it (--level, --vehicle, --mode).
  std::optional<int> level;
  int vehicle = 0;
  std::optional<int> mode;  // unset: the family the level number belongs to
  // The random generator's seed (--seed); none: a new one from the system's entropy every run.
  std::optional<uint64_t> seed;
};

bool ParseCommandLine(int argc, char** argv, CommandLine& out);
// The run's random seed: --seed when given, otherwise a new one from the system's entropy.
uint64_t RandomSeedFor(const CommandLine& options);
// The course family --level starts in: --mode when given, else the level number's own (the
// mega-ramp levels are numbered from 36), so `--level 39` is not driven as a normal level.
int ModeFor(const CommandLine& options);
void PrintUsage();

}  // namespace airtime
