#pragma once
// A clickable UI element. A click (pointer pressed and released over it) runs `onClick`: the calls
// bound in the scene and the listeners added by code, in the order they were added.
//
//   button->onClick.AddListener([this] { PlayLevel(1); }, this);   // owned by this component
//   button->onClick.RemoveListenersOf(this);                       // removes only those
//
// The button is hit through a Graphic (an Image) on its object or on a child; a hit on a child
// rises to the nearest Button above it.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/present/ui/graphic.h"
#include "platform/scene/enum_names.h"

namespace airtime {

template <typename T>
class TypeBuilder;

enum class ButtonTransition : int32_t {
  None,       // the target graphic keeps its colour
  ColorTint,  // the target graphic is multiplied by the colour of the current state
};

struct ColorBlock {
  static void Describe(TypeBuilder<ColorBlock>& t);
  Color normalColor = Colors::White;
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1;
};

class Button final : public Component {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<Button>& t);

  Event onClick;
  bool interactable = true;
  ButtonTransition transition = ButtonTransition::ColorTint;
  ColorBlock colors;
  // The graphic tinted by state; found on the same object at Awake when not set.
  Ref<Graphic> targetGraphic;
  // Reached by keyboard and controller navigation (see ui_focus.h); false for in-play buttons.
  bool navigable = true;

  // True when `interactable` and every canvas group above allows interaction; the object must
  // also be active and the component enabled.
  bool IsInteractable() const;
  // Clicks the button from code (the input script, tests): runs onClick when IsInteractable().
  // Returns whether it ran.
  bool Press();

  // Pointer state kept by the UI event system, for the colour tint.
  bool IsPressed() const { return pressed_; }
  bool IsHighlighted() const { return highlighted_; }
  // The tint for the current state (white when the transition is None).
  Color CurrentTint() const;

  const char* TypeName() const override { return "Button"; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  friend class UIEventSystem;
  bool pressed_ = false;
  bool highlighted_ = false;
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::ButtonTransition> {
  static constexpr airtime::EnumName<airtime::ButtonTransition> kEntries[] = {
      {airtime::ButtonTransition::None, "None"}, {airtime::ButtonTransition::ColorTint, "ColorTint"}};
};
