// The commands the gameplay scene's buttons bind: pause, resume, retry, next level, main menu,
// revive and a plain advertisement.

#include "ads/quon_ads_manager.h"
#include "gameplay/checkpoint_revive.h"
#include "gameplay/quon_game_controller.h"
#include "gameplay/scene_refs.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "state/game_manager.h"

namespace airtime {

using scene_refs::SetActive;

void Quon_GameController::ShowAds() { Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob); }

// Time scale and audio pause are two separate switches; whatever ends the pause has to undo both,
// as ResumeGame does.
void Quon_GameController::PauseGame() {
  Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
  Time::SetTimeScale(0);
  AudioListener::SetPause(true);
}

void Quon_GameController::ResumeGame() {
  // The scale goes back to 1 whatever it was before the pause.
  Time::SetTimeScale(1);
  AudioListener::SetPause(false);
}

// Loads the active scene again by its build index with the revives reset; unlike NextLevel it
// leaves GameManager's CurrentLevel as it is.
void Quon_GameController::RetryLevel() {
  SetActive(Game_Elements.LoadingScreen, true);
  GameManager::Instance().Reset_revives();
  SceneManager& scenes = GetGameObject().GetScene()->GetEngine().Scenes();
  scenes.LoadScene(scenes.ActiveBuildIndex());
}

void Quon_GameController::NextLevel() {
  if (currentLevel == PlayableLevels) return;
  // This test comes before any change, so a refused request leaves the level number, the loading
  // screen and the revives as they were.
  if (!DefinesLevel(currentLevel + 1)) {
    Log::Warning("NextLevel: this scene defines no level " + std::to_string(currentLevel + 1) + "; staying on level " +
                 std::to_string(currentLevel));
    return;
  }
  GameManager& game = GameManager::Instance();
  // GameManager's number moves on, not this controller's currentLevel, which belongs to the scene
  // being left.
  ++game.CurrentLevel;
  SetActive(Game_Elements.LoadingScreen, true);
  GetGameObject().GetScene()->GetEngine().Scenes().LoadScene(SceneName(NextScene));
  game.Reset_revives();
}

void Quon_GameController::MainMenu() {
  SetActive(Game_Elements.LoadingScreen, true);
  GetGameObject().GetScene()->GetEngine().Scenes().LoadScene(SceneName(PreviousScene));
  GameManager::Instance().Reset_revives();
}

// Passes the request to the CheckpointRevive on the active player's vehicle. Without a vehicle or
// that component it logs an error and changes nothing.
void Quon_GameController::Revive() {
  VehicleController* vehicle = VehicleController::ActivePlayer();
  if (!vehicle) {
    Log::Error("Revive: no active player vehicle in this scene; nothing done");
    return;
  }
  CheckpointRevive* checks = vehicle->GetGameObject().GetComponent<CheckpointRevive>();
  if (!checks) {
    Log::Error("Revive: the active player vehicle '" + vehicle->GetGameObject().Path() +
               "' has no COllisoinCheck; nothing done");
    return;
  }
  checks->revive_btn();
}

void Quon_GameController::SetReviveButtonInteractable(bool interactable) {
  // A scene without the button is accepted; the call then does nothing.
  if (Button* button = revive_btn_obj.Get()) button->interactable = interactable;
}

}  // namespace airtime
