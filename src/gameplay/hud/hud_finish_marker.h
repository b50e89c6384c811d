#pragma once
// A marker over the next finish point, with the distance to it. While the point is off screen (or
// behind the camera) the marker waits at the nearest screen edge and its arrow points the way; a
// gate in plain view closer than `hideWithin` needs no marker, so it gives the screen back.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class RectTransform;
class Text;

class HudFinishMarker final : public Component {
 public:
  static void Describe(TypeBuilder<HudFinishMarker>& t);
  const char* TypeName() const override { return "HudFinishMarker"; }
  bool PresentationOnly() const override { return true; }

  Ref<RectTransform> marker;  // anchored at its parent's lower-left corner; the parent fills the screen
  Ref<Text> arrow;            // a down arrow over the point, or the way to turn while it is off screen
  Ref<Text> distance;         // "120 m"
  float edgeMargin = 90;      // canvas units kept clear at the screen's edges
  float height = 4;           // metres above the finish point's origin where the marker points
  float hideWithin = 80;      // metres

  // Where the marker goes for a point projected to `screen` (pixels, origin top-left, z the depth
  // in front of the camera) on a `size` screen: the position with origin bottom-left, held inside
  // `margin` pixels, and whether the point itself is on screen.
  struct Placement {
    Vector2 position;
    bool onScreen = false;
    const char* arrow = "";
  };
  static Placement Place(Vector3 screen, Vector2 size, float margin);

 protected:
  void LateUpdate() override;
};

}  // namespace airtime
