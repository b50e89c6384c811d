/*
 * Decides whether a button may be clicked and which colour it shows. IsInteractable is the shared
 * gate for Press and CurrentTint, and it is worked out anew on each call, so changes to a group
 * above take effect at once. The pressed and highlighted flags affect only the tint.
 */
#include "platform/present/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/present/ui/canvas_group.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

// Alpha is scaled too, and each channel is held to 0..1: 0.8 times 1.5 gives 1, not 1.2.
Color Scaled(Color c, float multiplier) {
  return {Clamp01(c.r * multiplier), Clamp01(c.g * multiplier), Clamp01(c.b * multiplier), Clamp01(c.a * multiplier)};
}

}  // namespace

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

// Clears the pointer state so a button enabled again does not come back looking pressed.
void Button::OnDisable() {
  pressed_ = false;
  highlighted_ = false;
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Effective(GetGameObject()).interactable;
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

Color Button::CurrentTint() const {
  if (transition == ButtonTransition::None) return Colors::White;
  // The order sets the priority: disabled hides pressed, and pressed hides highlighted.
  if (!IsInteractable()) return Scaled(colors.disabledColor, colors.colorMultiplier);
  if (pressed_) return Scaled(colors.pressedColor, colors.colorMultiplier);
  if (highlighted_) return Scaled(colors.highlightedColor, colors.colorMultiplier);
  return Scaled(colors.normalColor, colors.colorMultiplier);
}

void ColorBlock::Describe(TypeBuilder<ColorBlock>& t) {
  t.Field("normalColor", &ColorBlock::normalColor);
  t.Field("highlightedColor", &ColorBlock::highlightedColor);
  t.Field("pressedColor", &ColorBlock::pressedColor);
  t.Field("disabledColor", &ColorBlock::disabledColor);
  t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClick);
  t.Field("interactable", &Button::interactable);
  t.Field("transition", &Button::transition);
  t.Field("colors", &Button::colors);
  t.Field("targetGraphic", &Button::targetGraphic);
  t.Field("navigable", &Button::navigable);
  t.Operation("Press", &Button::Press);
}

}  // namespace airtime
