/*
 * Passes reports on to the running level's controller, which is looked up afresh on each call so
 * that no pointer outlives its scene. A report that finds no controller changes neither the open
 * objectives, the status nor the revives. Falls go through check_revive_chance, which either moves
 * the vehicle and spends a revive or hands over to GameLoose.
 */
#include "state/game_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "state/level_controller.h"

namespace airtime {
namespace {

constexpr const char* kLooseStatus = "Loose";

// The running level's controller, or null (logged, naming `operation`) when the scene has none,
// as outside a gameplay scene.
LevelController* FindLevelController(const char* operation) {
  // Each lookup accepts a null from the one before, so a missing engine, object or component all
  // end in the same error.
  Engine* engine = Engine::CurrentOrNull();
  GameObject* holder = engine ? engine->FindWithTag("GameController") : nullptr;
  LevelController* controller = holder ? holder->GetComponent<LevelController>() : nullptr;
  if (!controller)
    Log::Error(std::string("GameManager.") + operation +
               ": no Quon_GameController on an object tagged \"GameController\" in this scene; call ignored");
  return controller;
}

}  // namespace

std::unique_ptr<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
  if (!instance) instance.reset(new GameManager());
  return *instance;
}

// Destroys the old record, so a reference taken from Instance() earlier must not be used
// afterwards.
void GameManager::ResetForTests() { instance.reset(new GameManager()); }

void GameManager::TaskComplete() {
  LevelController* controller = FindLevelController("TaskComplete");
  if (!controller) return;
  // Counted down before the controller checks the outcome, so the last open objective is already 0
  // by then.
  if (Objectives > 0) --Objectives;
  controller->OnLevelCheck(0);
}

void GameManager::GameLoose(int32_t reasonIndex) {
  if (GameStatus == kLooseStatus) {
    Log::Warning("Game loose being called multiple times !");
    return;
  }
  LevelController* controller = FindLevelController("GameLoose");
  if (!controller) return;
  // Set after the lookup, so a dropped report does not block a later one, and before OnLevelCheck,
  // so a loss reported from inside that call stops at the guard above.
  GameStatus = kLooseStatus;
  controller->OnLevelCheck(reasonIndex);
}

void GameManager::PauseTimer() {
  if (LevelController* controller = FindLevelController("PauseTimer")) controller->SetTimerPaused(true);
}

void GameManager::ResumeTimer() {
  if (LevelController* controller = FindLevelController("ResumeTimer")) controller->SetTimerPaused(false);
}

void GameManager::SwitchPlayer(int32_t index, bool active) {
  if (LevelController* controller = FindLevelController("SwitchPlayer")) controller->SwitchPlayer(index, active);
}

void GameManager::Reset_revives() { revives_left = 5; }

void GameManager::check_revive_chance(const Vector3& position, const Quaternion& rotation, GameObject* player) {
  LevelController* controller = FindLevelController("check_revive_chance");
  if (!controller) return;
  // With one revive left the button goes dark but this respawn still happens. Starting from 5,
  // five respawns succeed and the sixth call loses the level.
  if (revives_left <= 1) {
    controller->SetReviveButtonInteractable(false);
    if (revives_left <= 0) {
      GameLoose(0);
      return;
    }
  }
  if (!player) {
    Log::Error("GameManager.check_revive_chance: no vehicle given; revive not used");
    return;
  }
  player->GetTransform().SetPositionAndRotation(position, rotation);
  // Only the linear motion stops; the spin is left as the fall made it.
  if (Rigidbody* body = player->GetComponent<Rigidbody>()) body->SetVelocity(Vectors::Zero);
  --revives_left;
}

}  // namespace airtime
