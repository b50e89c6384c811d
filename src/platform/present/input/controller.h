#pragma once
// Game controller axes and buttons, in the layout of a standard pad (SDL's game controller names).

#include <cstdint>

namespace airtime {

enum class ControllerAxis : int32_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

enum class ControllerButton : int32_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

inline constexpr int kMaxControllers = 4;

}  // namespace airtime
