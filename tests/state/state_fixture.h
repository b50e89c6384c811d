#pragma once
// A headless engine in a temporary data directory, with a process state as at start-up:
// a new GameManager and no save record.

#include "persistence/save_data.h"
#include "platform/storage/data_directory.h"
#include "state/game_manager.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

class StateTest : public EngineTest {
 protected:
  StateTest() {
    DataDirectory::SetPath(dataDir.Path().string());
    GameManager::ResetForTests();
    SaveData::Instance.reset();
  }
  ~StateTest() override {
    SaveData::Instance.reset();
    GameManager::ResetForTests();
    DataDirectory::SetPath("");
  }

  std::string SavePath() const { return dataDir.File("SavedGame.json"); }
};

}  // namespace airtime::testing
