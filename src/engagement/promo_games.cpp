#include "engagement/promo_games.h"

namespace airtime {

std::string DeveloperName(Developers developer) {
  for (const auto& entry : EnumNames<Developers>::kEntries)
    if (entry.value == developer) return entry.name;
  // No resource carries a number as its name, so the read fails with the path in its message.
  return std::to_string(static_cast<int32_t>(developer));
}

}  // namespace airtime
