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
  if (!GetGameObject().GetComponent<CanvasGroup>())
    Log::Warning("HiddenUnderPanels on " + GetGameObject().Name() +
                 " needs a CanvasGroup beside it; nothing is hidden");
}

void HiddenUnderPanels::LateUpdate() {
  if (CanvasGroup* group = GetGameObject().GetComponent<CanvasGroup>()) group->SetShown(!Covered());
}

}  // namespace airtime
