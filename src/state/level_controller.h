#pragma once
// What GameManager needs of the running level's controller. The gameplay scene's controller
// implements it; GameManager finds it on the object tagged "GameController" at each call.

#include <cstdint>

namespace airtime {

class LevelController {
 public:
  virtual ~LevelController() = default;

  // The outcome check after an objective or a loss report; `reasonIndex` picks the loss reason shown.
  virtual void OnLevelCheck(int32_t reasonIndex) = 0;
  virtual void SwitchPlayer(int32_t index, bool active) = 0;
  // While paused the level clock stops counting.
  virtual void SetTimerPaused(bool paused) = 0;
  virtual bool TimerPaused() const = 0;
  virtual void SetReviveButtonInteractable(bool interactable) = 0;
};

}  // namespace airtime
