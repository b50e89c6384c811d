#pragma once
// Medal times of a level, set by the course tool from the developer's (autopilot's) time and the
// course's length, and what a run's time earns against them.

#include <cstdint>
#include <string>

namespace airtime {

template <typename T>
class TypeBuilder;

enum class Medal : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

struct LevelMedals {
  static void Describe(TypeBuilder<LevelMedals>& t);
  int32_t Family = 1;
  int32_t Level = 0;
  float Gold = 0;  // seconds; a run at or under a time earns its medal
  float Silver = 0;
  float Bronze = 0;
};

Medal MedalFor(float time, const LevelMedals& times);
const char* MedalName(Medal medal);  // "GOLD", "SILVER", "BRONZE", ""
// "1:02.4": minutes, seconds and tenths.
std::string RaceTime(float seconds);
// How far the run was from the next medal up: "2.3 s from GOLD"; empty with gold or no times.
std::string ToNextMedal(float time, const LevelMedals& times);

}  // namespace airtime
