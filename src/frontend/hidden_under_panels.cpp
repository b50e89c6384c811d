#include "frontend/hidden_under_panels.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/present/ui/canvas_group.h"

namespace airtime {

void HiddenUnderPanels::Describe(TypeBuilder<HiddenUnderPanels>& t) { t.Field("panels", &HiddenUnderPanels::panels); }

bool HiddenUnderPanels::Covered() const {
  return std::any_of(panels.begin(), panels.end(),
                     [](const Ref<GameObject>& p) { return p && p->ActiveInHierarchy(); });
}

void HiddenUnderPanels::Start() {
  group_ = GetGameObject().GetComponent<CanvasGroup>();
  if (!group_)
    Log::Warning("HiddenUnderPanels on " + GetGameObject().Name() +
                 " needs a CanvasGroup beside it; nothing is hidden");
}

void HiddenUnderPanels::LateUpdate() {
  // Set every frame: whoever else fades the group (the tutorial's own showing) must not undo the cover.
  CanvasGroup* group = group_.Get();
  if (!group) group_ = group = GetGameObject().GetComponent<CanvasGroup>();
  // The panels' state changes only when something is activated, deactivated or destroyed.
  if (panelsWatch_.Moved()) covered_ = Covered();
  if (group) group->SetShown(!covered_);
}

}  // namespace airtime
