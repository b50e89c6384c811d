#pragma once
// The level controller of a gameplay scene, on the object tagged "GameController". The scene holds
// all of its levels; at start the controller keeps the one GameManager names, places the items and
// the chosen vehicle, shows the first objective and starts the level clock. Reports from GameManager
// end in OnLevelCheck: the next objective, a win (reward, unlocking) or a loss (reason). The public
// commands are what the scene's buttons bind.
//
// The operations live in three files: start-up and spawning (quon_game_controller.cpp), the clock
// and the level outcome (level_outcome.cpp), the player's commands (level_commands.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/level_data.h"
#include "gameplay/scene_elements.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/present/ui/button.h"
#include "state/level_controller.h"
#include "state/scenes.h"

namespace airtime {

class Quon_GameController final : public Component, public LevelController {
 public:
  static void Describe(TypeBuilder<Quon_GameController>& t);
  const char* TypeName() const override { return "Quon_GameController"; }

  // Configuration.
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::GamePlay;
  std::vector<Player_Attributes> Players;
  Game_Dialogues Game_Elements;
  SFX_Objects SFX_Elements;
  int32_t PlayableLevels = 6;
  std::vector<Level_Data> Levels;  // level number n at index n - 1
  bool ReasonBased = false;
  std::vector<GameOver> States;  // loss reasons by reason index
  float GameWinDelay = 0;
  float GameLooseDelay = 0;
  Ref<Button> revive_btn_obj;

  // Run-time state.
  Ref<GameObject> PlayerMain;
  Ref<GameObject> AudioSource_Parent;
  Ref<GameObject> FX_AudioSource;
  int32_t minutes = 0;
  int32_t seconds = 0;
  std::string time;
  int32_t currentLevel = 0;
  int32_t currentPlayer = 0;
  int32_t FinishCount = 0;
  bool isTimerEnabled = false;
  float LevelTime = 0;

  // LevelController, called through GameManager.
  void OnLevelCheck(int32_t reasonIndex) override;
  void SwitchPlayer(int32_t PlayerIndex, bool isActive) override;
  void SetTimerPaused(bool paused) override { TimerPaused_ = paused; }
  bool TimerPaused() const override { return TimerPaused_; }
  void SetReviveButtonInteractable(bool interactable) override;

  void ShowInstruction();
  void generic_reward();

  // The player's commands.
  void ShowAds();
  void PauseGame();
  void ResumeGame();
  void RetryLevel();
  void NextLevel();
  void MainMenu();
  void Revive();

  // True once the first win or loss has ended the level; later reports are ignored.
  bool LevelEnded() const { return levelEnded_; }
  // Whether the scene holds level `level` (an entry with a course or an objective), as it stood
  // when the controller started: the shipped scene pads the numbers between its two families with
  // empty entries.
  bool DefinesLevel(int32_t level) const;
  // The played level is the last of its family: no Next after it.
  bool IsLastLevel() const { return currentLevel == PlayableLevels || !DefinesLevel(currentLevel + 1); }

 protected:
  void Start() override;

 private:
  // Start-up and spawning.
  void InitializeLevel();
  void InitializeAudio(const std::string& name);
  void SpawnPlayers();
  void ActivateLevel();
  void ActivateFinishPoint();
  void SetPlayerPosition(GameObject* Player, Transform* Position);
  void DeactivatePlayer(int32_t PlayerIndex, bool isActive);
  void SwitchControls();
  void ActivatePlayer(int32_t PlayerIndex);

  // Clock and outcome.
  void GameTimer();
  Routine OnLevelStatus();
  void UpdateLevel();
  void SetGameOverReason(int32_t reasonIndex);
  void DisableAudio();
  void PopupClosedMethod();
  void PlayOnce(const AudioClipPtr& clip);

  // The played level's record; null (with the start-up error logged) when the scene has none for
  // GameManager's level number.
  Level_Data* Current();
  static bool IsLost();
  // The numbers the scene defines, for messages: "1-8, 36-39".
  std::string DefinedLevelsText() const;
  // Start-up found no level to play: back to the previous scene rather than an empty course.
  void LeaveWithoutLevel();

  bool TimerPaused_ = false;  // the scene's "TimerPaused"; named apart from the interface's reader
  bool levelStarted_ = false;
  bool levelEnded_ = false;
  std::vector<bool> definedLevels_;  // by level number - 1, taken at start before other courses go
};

}  // namespace airtime
