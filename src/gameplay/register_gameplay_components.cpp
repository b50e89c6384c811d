#include "gameplay/register_gameplay_components.h"

#include "gameplay/count_down.h"
#include "gameplay/game_tutorial.h"
#include "gameplay/hud/register_hud_components.h"
#include "gameplay/quon_game_controller.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterGameplayComponents(ComponentRegistry& registry) {
  registry.Register<Quon_GameController>("Quon_GameController");
  registry.Register<GameTutorial>("GameTutorial");
  registry.Register<CountDown>("CountDown");
  RegisterHudComponents(registry);
}

}  // namespace airtime
