#pragma once
// The levels the GamePlay scene ships with courses: normal 1 to 20, mega-ramp 36 to 43.

#include <vector>

namespace airtime {

inline std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (int level = 1; level <= 20; ++level) levels.push_back(level);
  for (int level = 36; level <= 43; ++level) levels.push_back(level);
  return levels;
}

}  // namespace airtime
