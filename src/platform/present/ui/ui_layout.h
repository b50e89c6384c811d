#pragma once
// The UI as it stands this frame: every graphic of every root canvas in draw order with its screen
// rectangle, final colour and the canvas-group flags that apply to it. The renderer draws this list
// front to back as given (later items on top); hit testing walks it backwards. Both read one walk,
// so what is drawn on top is what is clicked.
//
// Order: root canvases by ascending sortOrder (ties in creation order); inside a canvas, depth
// first in child order, an object's own graphics before its children's. Inactive objects and
// disabled graphics are left out with everything below them (graphics only: disabled Text hides
// the label, not its children).

#include <vector>

#include "platform/core/math.h"
#include "platform/present/ui/rect.h"

namespace airtime {

class Canvas;
class Graphic;
class GameObject;
class RectTransform;
class UIShiny;

struct UIDrawItem {
  Graphic* graphic = nullptr;  // an Image or a Text (dynamic_cast to tell)
  Canvas* canvas = nullptr;    // the root canvas it belongs to
  Rect screenRect;             // pixels, origin bottom-left
  // Graphic colour times the owning button's tint times the canvas-group alpha.
  Color color = Colors::White;
  // Canvas units -> pixels here (canvas scale times the Transform scales above): multiply a
  // Text's fontSize by it.
  float scale = 1;
  bool interactable = true;    // canvas groups above allow interaction
  bool blocksRaycasts = true;  // canvas groups above let pointers hit it
  UIShiny* shiny = nullptr;    // an enabled shine on the same object, if any
};

// Walks the running engine's scenes (the active one and the kept one).
std::vector<UIDrawItem> BuildUIDrawList();

// The screen rectangle of any object below a root canvas (pixels), or an empty rect when it is
// not under one. Objects without a RectTransform fill their parent.
Rect UIScreenRect(const GameObject& object);

}  // namespace airtime
