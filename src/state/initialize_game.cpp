/*
 * Sets up the save record at start-up, with GameManager's Initialized flag guarding against a
 * second run.
 */
#include "state/initialize_game.h"

#include <memory>

#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "state/game_manager.h"

namespace airtime {

void InitializeGame() {
  // The new record must be live before LoadProgress, which fills it.
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  GameManager::Instance().Initialized = true;
}

bool InitializeGameIfNeeded() {
  if (GameManager::Instance().Initialized) return false;
  InitializeGame();
  return true;
}

}  // namespace airtime
