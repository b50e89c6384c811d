#pragma once
// The root of a UI screen. Its children are laid out in canvas units, a screen of
// `referenceResolution` scaled to the real screen size: the scale factor blends the width ratio
// and the height ratio (logarithmically, by `matchWidthOrHeight`: 0 width, 1 height), so a layout
// made for 1920x1080 keeps its proportions at 16:9 and at 19.5:9 phone shapes alike.
// Canvases draw in ascending `sortOrder` (ties in creation order); a higher order is on top.
// A Canvas below another Canvas is laid out as an ordinary element of the outer one.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/present/ui/rect.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Canvas final : public Component {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<Canvas>& t);

  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height
  int sortOrder = 0;

  // Canvas units -> pixels for the current Screen size.
  float ScaleFactor() const;
  // The canvas's own rectangle in canvas units: (0,0) to Screen size / ScaleFactor.
  Vector2 Size() const;
  // True when no Canvas sits above this one; only root canvases define a screen.
  bool IsRoot() const;

  const char* TypeName() const override { return "Canvas"; }
};

}  // namespace airtime
