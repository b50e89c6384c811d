#pragma once
// Turns pointers into button clicks each frame, in BeginFrame right after the input state moved on
// (add it to the engine after the InputSystem). A touch (or the mouse, as a touch) that goes down on
// a button and comes up over the same button clicks it; moving off before release, a cancelled
// touch or the button becoming non-interactable meanwhile gives no click. Each finger is tracked on
// its own. The mouse position also sets the buttons' highlighted state. Then the keyboard and
// controller focus moves (ui_focus.h).

#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/object.h"
#include "platform/present/ui/ui_focus.h"

namespace airtime {

class Button;

class UIEventSystem final : public EngineSystem {
 public:
  const char* SystemName() const override { return "UIEvents"; }
  void BeginFrame() override;
  void OnSceneSwitched(Scene& scene) override;

  // Clicks delivered since the engine started (diagnostics and tests).
  long ClickCount() const { return clicks_; }
  UIFocus& Focus() { return focus_; }

 private:
  struct Press {
    int fingerId;
    Ref<Button> button;
  };
  void ReleasePress(size_t index);

  std::vector<Press> presses_;
  Ref<Button> highlighted_;
  UIFocus focus_;
  long clicks_ = 0;
};

}  // namespace airtime
