#pragma once
// Opens and closes a panel from a button: the menus' help screen, exit dialog, store and purchase
// dialog are shown and hidden by scene bindings to these operations.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scene/reflection.h"

namespace airtime {

class PanelSwitch final : public Component {
 public:
  static void Describe(TypeBuilder<PanelSwitch>& t);
  const char* TypeName() const override { return "PanelSwitch"; }

  Ref<GameObject> target;  // the panel; this object itself when left empty

  void Show();
  void Hide();
  void Toggle();

 private:
  GameObject* Target();
};

}  // namespace airtime
