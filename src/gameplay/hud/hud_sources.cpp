/*
 * Finds the objects the HUD displays and writes its labels. Nothing is cached here, so each call
 * follows the current scene and vehicle. A missing link gives null or 0, which callers must test
 * for. Both objective queries go through Played, which turns the controller's level number into
 * its record.
 */
#include "gameplay/hud/hud_sources.h"

#include "gameplay/quon_game_controller.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/present/ui/text.h"

namespace airtime::hud {

Quon_GameController* RunningLevel(const Component& reader) {
  Scene* scene = reader.GetGameObject().GetScene();
  GameObject* object = scene ? scene->GetEngine().FindWithTag("GameController") : nullptr;
  return object ? object->GetComponent<Quon_GameController>() : nullptr;
}

VehicleController* DrivenVehicle() { return VehicleController::ActivePlayer(); }

namespace {

const Level_Data* Played(const Quon_GameController& level) {
  // Levels are numbered from 1 but stored from 0: level 1 is Levels[0], and a number of 0 finds no
  // record.
  int index = level.currentLevel - 1;
  if (index < 0 || index >= static_cast<int>(level.Levels.size())) return nullptr;
  return &level.Levels[static_cast<size_t>(index)];
}

}  // namespace

GameObject* NextFinishPoint(Quon_GameController& level) {
  const Level_Data* played = Played(level);
  // A FinishCount of 1 gives index 0, the first objective; 0 gives -1 and so null.
  int shown = level.FinishCount - 1;  // the objective on screen now
  if (!played || shown < 0 || shown >= static_cast<int>(played->Objectives.size())) return nullptr;
  GameObject* point = played->Objectives[static_cast<size_t>(shown)].FinishPoint.Get();
  return point && point->ActiveInHierarchy() ? point : nullptr;
}

int ObjectiveCount(Quon_GameController& level) {
  const Level_Data* played = Played(level);
  return played ? static_cast<int>(played->Objectives.size()) : 0;
}

void SetText(Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace airtime::hud
