#pragma once
// Scrolls the main texture of its object's renderer vertically with game time (a conveyor belt, a
// moving sign). The offset follows the clock, so it never drifts with the frame rate.

#include "platform/core/component.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class MeshRenderer;

class ScrollTexture final : public Component {
 public:
  static void Describe(TypeBuilder<ScrollTexture>& t);
  const char* TypeName() const override { return "ScrollTexture"; }

  float scrollSpeed = 0.5f;  // texture units per second
  // The renderer on this object, found when the component starts.
  Ref<MeshRenderer> rend;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace airtime
