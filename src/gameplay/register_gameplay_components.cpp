#include "gameplay/register_gameplay_components.h"

#include "gameplay/quon_game_controller.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterGameplayComponents(ComponentRegistry& registry) {
  registry.Register<Quon_GameController>("Quon_GameController");
}

}  // namespace airtime
