#pragma once
// The process state of a first start of the game, for as long as it lives: a new data directory,
// empty preferences, an analytics session there, no GameManager and no save record yet. What was
// made is dropped at the end, so the next test starts the same way.

#include "packages/analytics/analytics_sdk.h"
#include "persistence/inventory.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

class FreshGame {
 public:
  FreshGame() {
    DataDirectory::SetPath(dataDir.Path().string());
    Preferences::Reload();
    AnalyticsSdk::Initialize(dataDir.Path());
    NewProcess();
  }
  ~FreshGame() {
    AnalyticsSdk::Shutdown();
    NewProcess();
    DataDirectory::SetPath("");
    Preferences::Reload();
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  // As a new start of the process: the first scene controller loads the save file itself.
  static void NewProcess() {
    GameManager::ResetForTests();
    SaveData::Instance.reset();
    Inventory::Instance.reset();
  }

  // Hands the engine what the analytics store still owes it (the dependency check's completion),
  // as the game does before it exits, so nothing is posted to an engine that is gone.
  static void Finish(Engine& engine) {
    AnalyticsSdk::WaitForDependencyChecks();
    engine.Dispatcher().Drain();
  }

  TempDir dataDir;
};

}  // namespace airtime::testing
