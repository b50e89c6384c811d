/*
 * Sets the active flag of the target, or of this object when no target is given.
 */
#include "frontend/panel_switch.h"

namespace airtime {

void PanelSwitch::Describe(TypeBuilder<PanelSwitch>& t) {
  t.Field("target", &PanelSwitch::target);
  t.Operation("Show", &PanelSwitch::Show);
  t.Operation("Hide", &PanelSwitch::Hide);
  t.Operation("Toggle", &PanelSwitch::Toggle);
}

GameObject* PanelSwitch::Target() { return target ? target.Get() : &GetGameObject(); }

void PanelSwitch::Show() { Target()->SetActive(true); }

void PanelSwitch::Hide() { Target()->SetActive(false); }

// Reads the object's own flag, so a panel under an inactive parent still flips.
void PanelSwitch::Toggle() { Target()->SetActive(!Target()->ActiveSelf()); }

}  // namespace airtime
