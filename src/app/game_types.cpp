#include "app/game_types.h"

namespace airtime {

void RegisterGameTypes(ComponentRegistry& registry, const std::string& assetRoot) {
  // Each library's RegisterXxxComponents(registry) and asset loader registration go here.
  (void)registry;
  (void)assetRoot;
}

}  // namespace airtime
