#pragma once
// Layout of a UI element inside its parent's rectangle (a Canvas or another RectTransform).
//
// Anchors are fractions of the parent's rectangle: equal min and max pin the element to a point of
// the parent (its size then is `sizeDelta`); different ones stretch it with the parent (its size is
// the anchors' span plus `sizeDelta`). The pivot (fractions of the element's own rectangle) is the
// point placed at the anchors plus `anchoredPosition`, and the point the Transform's local scale
// scales about. Units are canvas units, y up. Rotation of the Transform is not used by the UI.
// An object under a canvas without a RectTransform fills its parent exactly.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/present/ui/rect.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class RectTransform final : public Component {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<RectTransform>& t);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Convenience for code-built screens: anchor and pivot at one point of the parent, fixed size.
  void SetAnchored(Vector2 anchor, Vector2 position, Vector2 size);
  // Stretches over the parent with the given margins (left, bottom, right, top) in canvas units.
  void SetStretched(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The element's rectangle in its own local units, relative to its pivot.
  Rect LocalRect(Vector2 parentSize) const;
  // Where the element is on the screen now, in pixels (origin bottom-left), for the current
  // Screen size. Empty (0,0,0,0) when the object is not below a root Canvas.
  Rect ScreenRect() const;

  const char* TypeName() const override { return "RectTransform"; }
};

}  // namespace airtime
