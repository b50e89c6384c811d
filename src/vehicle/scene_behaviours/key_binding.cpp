/*
 * Turns the key name from the scene into a key once, in Awake, and polls that key in Update to
 * fire one of two events. A name that does not parse leaves the key at None, so later updates
 * return at their first test. The device and modal checks come before the choice of event, so a
 * blocked press runs neither.
 */
#include "vehicle/scene_behaviours/key_binding.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/present/input/input.h"
#include "platform/present/ui/ui_focus.h"
#include "platform/scene/reflection.h"
#include "platform/services/application.h"

namespace airtime {

void KeyBinding::Describe(TypeBuilder<KeyBinding>& t) {
  t.Field("key", &KeyBinding::key);
  t.Field("onPressed", &KeyBinding::onPressed);
  t.Field("whenShown", &KeyBinding::whenShown);
  t.Field("onPressedWhenShown", &KeyBinding::onPressedWhenShown);
  t.Field("desktopOnly", &KeyBinding::desktopOnly);
}

void KeyBinding::Awake() {
  std::optional<Key> parsed = KeyFromName(key);
  bound_ = parsed.value_or(Key::None);
  if (bound_ == Key::None)
    Log::Error("KeyBinding on '" + GetGameObject().Path() + "': no key named \"" + key +
               "\" (use a name such as Escape, Space, Return, P or F1); the binding does nothing");
}

void KeyBinding::Update() {
  if (bound_ == Key::None || !Input::GetKeyDown(bound_)) return;
  if (desktopOnly && Application::IsHandheld()) return;
  if (bound_ == kBackKey && UIFocus::Modal()) return;  // the modal screen in front answers it
  // A null or inactive object counts as not shown, and the press then runs `onPressed`.
  GameObject* shown = whenShown.Get();
  if (shown && shown->ActiveInHierarchy())
    onPressedWhenShown.Invoke();
  else
    onPressed.Invoke();
}

}  // namespace airtime
