#pragma once
// One finger on the screen, as game code reads it each frame.

#include <cstdint>

#include "platform/core/math.h"

namespace airtime {

enum class TouchPhase : int32_t {
  Began,       // the finger touched down this frame
  Moved,       // it moved since the last frame (deltaPosition is not zero)
  Stationary,  // it is down and did not move since the last frame
  Ended,       // it lifted this frame; the touch is gone next frame
  Canceled,    // the system took it away (focus lost, too many fingers); gone next frame
};

struct Touch {
  int fingerId = 0;             // stable for the touch's life; kMouseFingerId for the mouse
  Vector2 position{0, 0};       // screen pixels, origin bottom-left, y up
  Vector2 deltaPosition{0, 0};  // movement since the last frame, in pixels
  TouchPhase phase = TouchPhase::Began;
};

// The finger id of the touch made from the left mouse button while it is held.
inline constexpr int kMouseFingerId = -1;
// The finger an input script's clicks use: a click stands for a mouse click, not a touch screen.
inline constexpr int kScriptClickFingerId = 1000;

}  // namespace airtime
