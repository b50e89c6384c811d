/*
 * Combines the groups that affect an object into one alpha and two flags. Effective walks from the
 * root down to the object and passes the running result through Combine, which a caller doing its
 * own descent can use directly.
 */
#include "platform/present/ui/canvas_group.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/scene/reflection.h"

namespace airtime {

void CanvasGroup::SetShown(bool shown) {
  alpha = shown ? 1.0f : 0.0f;
  interactable = shown;
  blocksRaycasts = shown;
}

CanvasGroup::Combined CanvasGroup::Combine(const Combined& above, const GameObject& object) {
  Combined out = above;
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->Enabled()) continue;
    // The reset comes before this group's own values, so they still count: under an alpha of 0.5,
    // an ignoring group of 0.8 gives 0.8 instead of 0.4.
    if (group->ignoreParentGroups) out = Combined{};
    out.alpha *= Clamp01(group->alpha);
    out.interactable = out.interactable && group->interactable;
    out.blocksRaycasts = out.blocksRaycasts && group->blocksRaycasts;
  }
  return out;
}

CanvasGroup::Combined CanvasGroup::Effective(const GameObject& object) {
  std::vector<const GameObject*> chain;
  // Collected from the object upwards, then read backwards, because a reset must drop only what
  // lies above it.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) chain.push_back(&t->Owner());
  Combined out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out = Combine(out, **it);
  return out;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  t.Operation("SetShown", &CanvasGroup::SetShown);
}

}  // namespace airtime
