#pragma once
// The process-wide record of what the player is doing now: the choices carried from the menus into
// the gameplay scene and the state of the running level. Created on first use, never destroyed.
// Reports from the level's components and scene events are forwarded to the running level's
// controller, looked up on the object tagged "GameController" at every call.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace airtime {

class GameObject;

class GameManager {
 public:
  static GameManager& Instance();

  bool Initialized = false;   // the save record exists and the save file was loaded
  int32_t CurrentMode = 1;    // 1 normal levels, 2 mega-ramp levels
  int32_t CurrentLevel = 0;   // counted from 1; the k-th mega-ramp level is 35 + k
  int32_t CurrentPlayer = 0;  // index into the gameplay scene's vehicle list
  std::string GameStatus;     // empty (none) or "Loose"
  int32_t Objectives = 0;     // objectives still open; never below 0
  int32_t SessionStatus = 0;  // 1 once a level was launched from a selection scene
  bool SessionAd = false;     // a rewarded video from the offer panel has paid out
  int32_t control_type = 0;   // control scheme chosen in the main menu, stored only

  void TaskComplete();
  void GameLoose(int32_t reasonIndex);
  void PauseTimer();
  void ResumeTimer();
  void SwitchPlayer(int32_t index, bool active);
  void Reset_revives();
  // Puts `player` back at a checkpoint while revives remain, else loses the level with reason 0.
  void check_revive_chance(const Vector3& position, const Quaternion& rotation, GameObject* player);

  int32_t RevivesLeft() const { return revives_left; }

  // Tests only: a record with the initial values, as a new process would have.
  static void ResetForTests();

 private:
  GameManager() = default;

  static std::unique_ptr<GameManager> instance;
  int32_t revives_left = 5;
};

}  // namespace airtime
