/*
 * Finds a scene's loading name by searching the table from the start.
 */
#include "state/scenes.h"

namespace airtime {

std::string SceneName(Scenes scene) {
  for (const auto& entry : EnumNames<Scenes>::kEntries)
    if (entry.value == scene) return entry.name;
  return std::to_string(static_cast<int32_t>(scene));
}

}  // namespace airtime
