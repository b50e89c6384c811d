/*
 * Judges a run's time against a level's medal times and words the result for display. MedalFor
 * makes the decision, and ToNextMedal builds on its answer to pick the next target. A Gold time of
 * 0 or less means the level has no medal times, and both functions then give nothing.
 */
#include "gameplay/records/medals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/reflection.h"

namespace airtime {

void LevelMedals::Describe(TypeBuilder<LevelMedals>& t) {
  t.Field("Family", &LevelMedals::Family);
  t.Field("Level", &LevelMedals::Level);
  t.Field("Gold", &LevelMedals::Gold);
  t.Field("Silver", &LevelMedals::Silver);
  t.Field("Bronze", &LevelMedals::Bronze);
}

// Tests the strictest time first, so the times must rise from Gold to Bronze. A time equal to a
// limit still earns that medal.
Medal MedalFor(float time, const LevelMedals& times) {
  if (time <= 0 || times.Gold <= 0) return Medal::None;
  if (time <= times.Gold) return Medal::Gold;
  if (time <= times.Silver) return Medal::Silver;
  if (time <= times.Bronze) return Medal::Bronze;
  return Medal::None;
}

const char* MedalName(Medal medal) {
  switch (medal) {
    case Medal::Gold:
      return "GOLD";
    case Medal::Silver:
      return "SILVER";
    case Medal::Bronze:
      return "BRONZE";
    case Medal::None:
      break;
  }
  return "";
}

std::string RaceTime(float seconds) {
  // Tenths, rounded once, so 59.96 reads 1:00.0 rather than 0:60.0.
  long tenths = std::lround(std::max(0.0f, seconds) * 10.0f);
  char text[32];
  // 62.4 seconds is 624 tenths: 624 / 600 = 1 minute, 62 % 60 = 2 seconds and 4 tenths, giving
  // "1:02.4".
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return text;
}

std::string ToNextMedal(float time, const LevelMedals& times) {
  Medal won = MedalFor(time, times);
  if (won == Medal::Gold || times.Gold <= 0) return "";
  float target = won == Medal::Silver ? times.Gold : won == Medal::Bronze ? times.Silver : times.Bronze;
  // Relies on the Medal values being consecutive from None to Gold. Gold has already returned
  // above, so the sum stays within the enum.
  Medal next = static_cast<Medal>(static_cast<int32_t>(won) + 1);
  // Up to the next tenth, so the gap is never shown as less than it is.
  char text[64];
  // A gap of 2.32 s becomes 23.2 tenths and rounds up to "2.4 s". Taking off 0.01 first absorbs
  // float noise, so a gap of 2.3 that computes as 23.00001 tenths stays 2.3.
  std::snprintf(text, sizeof text, "%.1f s from %s", std::ceil((time - target) * 10.0f - 0.01f) / 10.0f,
                MedalName(next));
  return text;
}

}  // namespace airtime
