#include "bench/harness/game_session.h"

#include "app/asset_root.h"
#include "app/game_types.h"
#include "bench/harness/measure.h"
#include "gameplay/driving/autopilot.h"
#include "persistence/quon_save_load.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"

namespace airtime::bench {

GameSession::GameSession(std::unique_ptr<AudioMixer> mixer, const PresentInstaller& present) {
  assetRoot_ = FindAssetRoot();
  if (assetRoot_.empty()) {
    error_ = "no assets folder with scenes/build_list.json";
    return;
  }
  RegisterGameTypes(registry_, assetRoot_);
  std::vector<std::string> buildList = ReadBuildList(assetRoot_ + "/scenes/build_list.json", error_);
  if (buildList.empty()) return;
  error_.clear();
  // A save file of its own, so runs neither read nor change the player's progress.
  dataDir_ = MakeTempDir();
  DataDirectory::SetPath(dataDir_);
  // The store keeps the directory it was loaded from: point it at this session's.
  Preferences::Reload();
  // As the binary does: the win's save and preference writes go to threads of their own, so no
  // frame waits for the disk (until 2026-12-25 the harness wrote them, fsync and all, inside the
  // win frame, on the timed thread).
  Quon_SaveLoad::WriteInBackground(true);
  Preferences::WriteInBackground(true);
  EngineOptions options;
  // As the airtime binary runs headless, unless the run is drawn or a sound device was given.
  options.presents = mixer != nullptr || present != nullptr;
  options.headless = present == nullptr;
  engine_ = std::make_unique<Engine>(options);
  auto physics = std::make_unique<PhysicsWorld>();
  physics_ = physics.get();
  engine_->AddSystem(std::move(physics));
  if (present) {
    if (!present(*engine_)) {
      error_ = "no window (run under a display, e.g. tests/run-windowed.sh)";
      return;
    }
  } else if (mixer)
    InstallHeadlessPresent(*engine_, std::move(mixer));
  else
    InstallHeadlessPresent(*engine_);
  engine_->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry_, assetRoot_ + "/scenes"));
  engine_->Scenes().SetBuildList(buildList);
}

GameSession::~GameSession() {
  engine_.reset();
  Quon_SaveLoad::WaitForPendingSave();
  Preferences::WaitForPendingWrite();
  if (!dataDir_.empty()) {
    DataDirectory::SetPath("");
    RemoveTree(dataDir_);
  }
}

bool GameSession::StartLevel(int level, int vehicle) {
  GameManager& game = GameManager::Instance();
  game.CurrentMode = level > 35 ? 2 : 1;
  game.CurrentLevel = level;
  game.CurrentPlayer = vehicle;
  game.SessionStatus = 1;
  game.GameStatus.clear();
  return LoadScene("GamePlay");
}

bool GameSession::LoadScene(const std::string& name) { return engine_->Scenes().LoadSceneNow(name); }

void GameSession::EngageAutopilot() {
  if (!autopilot_) autopilot_ = Autopilot::Install(*engine_);
}

bool GameSession::LevelOver() const { return GameManager::Instance().GameStatus == "Loose" || LevelWon(); }

bool GameSession::LevelWon() const {
  return autopilot_ && autopilot_->LevelSeconds() > 0.5 && GameManager::Instance().Objectives == 0;
}

}  // namespace airtime::bench
