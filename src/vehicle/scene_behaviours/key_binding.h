#pragma once
// A keyboard shortcut bound in a scene file: when `key` goes down, `onPressed` runs. With `whenShown`
// set, a press while that object is shown runs `onPressedWhenShown` instead, so one key can open a
// panel and close it again (Escape pauses a level, and resumes it while the pause panel is up).
// `desktopOnly` leaves the key alone on a handheld device, where a scene controller already answers
// the back key itself.
//
//   {"type": "KeyBinding", "fields": {"key": "Escape", "whenShown": "Canvas/PauseMenu",
//     "onPressed": [{"target": "GameController", "component": "Quon_GameController", "operation": "PauseGame"}],
//     "onPressedWhenShown": [{"target": "GameController", "component": "Quon_GameController", "operation":
//     "ResumeGame"}]}}

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/present/input/key.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class KeyBinding final : public Component {
 public:
  static void Describe(TypeBuilder<KeyBinding>& t);
  const char* TypeName() const override { return "KeyBinding"; }

  std::string key;  // a key's name: "Escape", "Space", "P", "F1" ...
  Event onPressed;
  Ref<GameObject> whenShown;
  Event onPressedWhenShown;
  bool desktopOnly = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Key bound_ = Key::None;
};

}  // namespace airtime
