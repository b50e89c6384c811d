#pragma once
// The gameplay test scene (fixtures/GamePlay.json) on a headless engine with real physics: a fresh
// GameManager and save record in a temporary data directory, the local analytics store there, both
// ad networks simulated (the first fills at once, the second never), and stand-in sprites and sounds.

#include <memory>
#include <string>
#include <vector>

#include "gameplay/checkpoint_revive.h"
#include "gameplay/quon_game_controller.h"
#include "packages/analytics/event_file.h"
#include "platform/core/math.h"
#include "platform/scene/component_registry.h"
#include "platform/services/application.h"
#include "platform/storage/file_ops.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

// Stands in for the vehicle's track-trigger component: its revive hands a fixed checkpoint to
// GameManager, as the real one hands over the last checkpoint taken.
class ReviveProbe final : public Component, public CheckpointRevive {
 public:
  static void Describe(TypeBuilder<ReviveProbe>& t);
  const char* TypeName() const override { return "ReviveProbe"; }
  void revive_btn() override;
  Vector3 checkpoint{0, 0, 0};
};

// Counts rewrites of the save file (each ends in a rename onto it).
class SaveCounter final : public FileOps {
 public:
  int Rename(const char* from, const char* to) override;
  int saves = 0;
};

class GameplayTest : public EngineTest {
 protected:
  GameplayTest();
  ~GameplayTest() override;

  // Sets GameManager as the selection scenes do, loads the gameplay scene and runs its first frame.
  void StartLevel(int level, int vehicle = 0, int mode = 1);
  // Runs frames until `seconds` more of game time have passed, or the time scale is 0.
  void RunGameSeconds(double seconds);

  Quon_GameController* Controller();
  GameObject* Find(const std::string& path);  // by path from a root, inactive objects included
  bool Active(const std::string& path);
  std::string TextOf(const std::string& path);
  int InterstitialShows();
  // Events written to the analytics file so far (the store is switched on by the scene's bridge).
  std::vector<AnalyticsRecord> AnalyticsEvents();
  bool HasEvent(const std::string& name, const std::string& value);

  ComponentRegistry registry;
  SaveCounter saveCounter;
  std::unique_ptr<ScopedFileOps> fileOps;
  std::unique_ptr<ScopedApplicationSettings> online;
};

}  // namespace airtime::testing
