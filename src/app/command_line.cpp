/*
 * Turns the argument list into a CommandLine in one pass from left to right. Options with a value
 * first call NeedValue, then step the index onto the value and hand it to a strict parser that
 * refuses trailing text. The first bad argument prints a message to stderr and ends the pass with
 * false, leaving earlier options already stored, so the result is usable only on true.
 * RandomSeedFor and ModeFor later supply values for options that were left out.
 */
#include "app/command_line.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "gameplay/records/level_tile_records.h"
#include "platform/core/random.h"

namespace airtime {
namespace {

// Tests only that another argument follows; judging its content is left to the caller's parser.
bool NeedValue(int i, int argc, const char* flag) {
  if (i + 1 < argc) return true;
  std::fprintf(stderr, "airtime: %s needs a value (see --help)\n", flag);
  return false;
}

// Writes out even when it fails, so the caller passes a scratch variable and copies it on success.
// "10s" fails on its tail, and "1e400" overflows to infinity and is refused as not finite.
bool ParseNumber(const char* text, double& out, const char* flag) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  // "nan" and "inf" parse as numbers but would run for ever.
  if (end == text || *end != '\0' || !std::isfinite(out) || out < 0) {
    std::fprintf(stderr, "airtime: %s expects a non-negative number, got '%s'\n", flag, text);
    return false;
  }
  return true;
}

// Negative values pass, since only the 32-bit range is checked here: "-1" is accepted and
// "3000000000" is refused.
bool ParseInteger(const char* text, int& out, const char* flag) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
    std::fprintf(stderr, "airtime: %s expects a whole number, got '%s'\n", flag, text);
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool ParseCount(const char* text, long& out, const char* flag) {
  char* end = nullptr;
  // strtoll sets errno only on failure, so an old value must be cleared first. On overflow it
  // returns the largest long long, which could otherwise pass as a real count.
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value < 0 || value > LONG_MAX) {
    std::fprintf(stderr, "airtime: %s expects a whole number of frames, 0 or more, got '%s'\n", flag, text);
    return false;
  }
  out = static_cast<long>(value);
  return true;
}

bool ParseSeed(const char* text, uint64_t& out) {
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 10);
  // strtoull accepts a minus sign and wraps, so "-1" would become 18446744073709551615; the search
  // for '-' refuses it.
  if (end == text || *end != '\0' || std::strchr(text, '-') || errno == ERANGE) {
    std::fprintf(stderr, "airtime: --seed expects a whole number from 0 to 18446744073709551615, got '%s'\n", text);
    return false;
  }
  out = value;
  return true;
}

// "1280x720": both at least 1.
bool ParseWindowSize(const char* text, int& width, int& height) {
  // Local copies leave the caller's size untouched when the text is refused.
  int w = 0, h = 0;
  char tail = 0;
  // The extra character catches trailing text: "1280x720" fills two fields, "1280x720p" fills
  // three and "1280" only one, so just the first passes.
  if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1) {
    std::fprintf(stderr, "airtime: --window expects WIDTHxHEIGHT such as 1280x720, got '%s'\n", text);
    return false;
  }
  width = w, height = h;
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, CommandLine& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    double number = 0;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option later in the line still makes the call fail.
      out.showHelp = true;
    } else if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--seconds") {
      // The order matters: NeedValue stops the expression before the index moves past the last
      // argument.
      if (!NeedValue(i, argc, "--seconds") || !ParseNumber(argv[++i], number, "--seconds")) return false;
      out.seconds = number;
    } else if (arg == "--frames") {
      if (!NeedValue(i, argc, "--frames") || !ParseCount(argv[++i], out.frames, "--frames")) return false;
    } else if (arg == "--data-dir") {
      if (!NeedValue(i, argc, "--data-dir")) return false;
      out.dataDir = argv[++i];
    } else if (arg == "--scene") {
      if (!NeedValue(i, argc, "--scene")) return false;
      out.scene = argv[++i];
    } else if (arg == "--input") {
      if (!NeedValue(i, argc, "--input")) return false;
      out.inputScript = argv[++i];
    } else if (arg == "--screenshot") {
      if (!NeedValue(i, argc, "--screenshot")) return false;
      out.screenshot = argv[++i];
    } else if (arg == "--window") {
      if (!NeedValue(i, argc, "--window") || !ParseWindowSize(argv[++i], out.windowWidth, out.windowHeight))
        return false;
      out.windowGiven = true;
    } else if (arg == "--fullscreen") {
      out.fullscreen = true;
      out.windowGiven = true;
    } else if (arg == "--quality") {
      if (!NeedValue(i, argc, "--quality")) return false;
      out.quality = Quality::Parse(argv[++i]);
      if (!out.quality) {
        // The index already stands on the value, so argv[i] prints the refused text and not the
        // option name.
        std::fprintf(stderr, "airtime: --quality expects auto, low, medium or high, got '%s'\n", argv[i]);
        return false;
      }
    } else if (arg == "--autopilot") {
      out.autopilot = true;
    } else if (arg == "--record-keys") {
      if (!NeedValue(i, argc, "--record-keys")) return false;
      out.recordKeys = argv[++i];
    } else if (arg == "--level" || arg == "--vehicle" || arg == "--mode") {
      int value = 0;
      // Reads the value at i + 1 without moving the index, so argv[i] still names the option in
      // both error messages. The step follows once parsing has succeeded.
      if (!NeedValue(i, argc, argv[i]) || !ParseInteger(argv[i + 1], value, argv[i])) return false;
      ++i;
      if (arg == "--level")
        out.level = value;
      else if (arg == "--vehicle")
        out.vehicle = value;
      else
        out.mode = value;
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!NeedValue(i, argc, "--seed") || !ParseSeed(argv[++i], seed)) return false;
      out.seed = seed;
    } else if (arg == "--validate") {
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) out.validate.emplace_back(argv[++i]);
      // File names are taken up to the next argument that starts with "--": "a.json b.json
      // --headless" gives two files and leaves --headless to the outer loop.
      if (out.validate.empty()) {
        std::fprintf(stderr, "airtime: --validate needs at least one scene file\n");
        return false;
      }
    } else {
      std::fprintf(stderr, "airtime: unknown option '%s' (see --help)\n", argv[i]);
      return false;
    }
  }
  return true;
}

// The seed is optional rather than zero by default, so "--seed 0" is honoured. Without one, each
// call draws again, so a caller that needs the seed twice must keep the result.
uint64_t RandomSeedFor(const CommandLine& options) { return options.seed ? *options.seed : Random::EntropySeed(); }

// An explicit mode wins and is returned unchecked. Otherwise the level decides, with a missing
// level counted as 1; kFirstMegaLevel itself already gives mode 2.
int ModeFor(const CommandLine& options) {
  if (options.mode) return *options.mode;
  return options.level.value_or(1) >= LevelTileRecords::kFirstMegaLevel ? 2 : 1;
}

// Goes to stdout, while errors go to stderr. The defaults named here are plain text and must be
// kept in step with the code by hand; puts adds the last line break.
void PrintUsage() {
  std::puts(
      "Usage: airtime [options]\n"
      "  --headless          run without a window or sound device\n"
      "  --seconds S         stop after S seconds of the engine's unscaled clock\n"
      "  --frames N          stop after N frames\n"
      "  --data-dir DIR      keep the save file and preferences in DIR\n"
      "  --scene NAME        start with scene NAME instead of the first one\n"
      "  --input FILE        play the timed input actions in FILE (see docs/input-script.md)\n"
      "  --window WxH        window size in pixels (default 1280x720)\n"
      "  --fullscreen        fill the screen\n"
      "  --quality Q         renderer quality: auto (default: measured), low, medium or high\n"
      "  --autopilot         drive the active vehicle through the level on its own\n"
      "  --record-keys FILE  the same with the keyboard only, writing the keys to FILE as an input script\n"
      "  --screenshot FILE   write the last frame as a PNG when the run ends (windowed only)\n"
      "  --level N           start level N directly (scene GamePlay unless --scene names another)\n"
      "  --vehicle I         with --level: the vehicle index (default 0)\n"
      "  --mode M            with --level: 1 normal levels, 2 mega-ramp levels (default: the level's own)\n"
      "  --seed N            seed the random draws (win bonus) with N so a run can be repeated;\n"
      "                      without it every run draws a new seed and logs it\n"
      "  --validate FILE...  check scene files and exit (non-zero on the first bad one)\n"
      "  --help              show this text");
}

}  // namespace airtime
