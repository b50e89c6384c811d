#pragma once
// Which UI element a pointer at a screen point lands on. A hit is the top-most graphic that is a
// raycast target and whose canvas groups block raycasts; the click then belongs to the nearest
// Button on that graphic's object or above it, and reaches it only if that button is interactable.
// A non-interactable button still stops the click from reaching what is below it.

#include <vector>

#include "platform/core/math.h"
#include "platform/present/ui/rect.h"

namespace airtime {

class Button;
class Graphic;

struct UIHit {
  Graphic* graphic = nullptr;
  Button* button = nullptr;  // nearest Button at or above the graphic; may be null
  Rect screenRect;
};

// Every graphic under the point that pointers can hit, top-most first.
std::vector<UIHit> UIRaycastAll(Vector2 screenPoint);
// The top-most hit; graphic is null when the point is over no UI.
UIHit UIRaycast(Vector2 screenPoint);
// The button a click at this point would press, or null (nothing there, no button, or the button
// on top is not interactable).
Button* UIButtonAt(Vector2 screenPoint);
// True when the point is over a UI element that catches pointers (game code ignores such touches
// for camera drags).
bool IsPointerOverUI(Vector2 screenPoint);

}  // namespace airtime
