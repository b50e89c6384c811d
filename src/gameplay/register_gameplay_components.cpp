#include "gameplay/register_gameplay_components.h"

#include "gameplay/count_down.h"
#include "gameplay/game_tutorial.h"
#include "gameplay/hud/register_hud_components.h"
#include "gameplay/quon_game_controller.h"
#include "gameplay/records/ghost_car.h"
#include "gameplay/records/run_recorder.h"
#include "gameplay/records/run_replay.h"
#include "platform/scene/component_registry.h"
#include "state/game_manager.h"

namespace airtime {

void RegisterGameplayComponents(ComponentRegistry& registry) {
  registry.Register<Quon_GameController>("Quon_GameController");
  // The level controller destroys every other level's course and spawn point as it starts, so a
  // load for a chosen level never builds them (a scene of many courses then costs one).
  registry.AddLoadTrim({"Quon_GameController", "Levels", {"LevelObject", "PrimaryPlayer.SpawnPoint"}, [] {
                          return GameManager::Instance().CurrentLevel - 1;
                        }});
  registry.Register<GameTutorial>("GameTutorial");
  registry.Register<CountDown>("CountDown");
  RegisterHudComponents(registry);
  registry.Register<RunRecorder>("RunRecorder");
  registry.Register<GhostCar>("GhostCar");
  registry.Register<RunReplay>("RunReplay");
}

}  // namespace airtime
