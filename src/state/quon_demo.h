#pragma once
// Lets events configured in a scene (buttons, animation and trigger events) report to GameManager.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/scene/reflection.h"

namespace airtime {

class QuonDemo final : public Component {
 public:
  static void Describe(TypeBuilder<QuonDemo>& t);
  const char* TypeName() const override { return "QuonDemo"; }

  void TaskComplete();
  void GameLoose(int32_t index);
  void PauseTimer();
  void ResumeTimer();
  void SwitchPlayer(int32_t index);
};

}  // namespace airtime
