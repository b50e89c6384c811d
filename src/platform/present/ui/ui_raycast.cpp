/*
 * Answers what lies under a screen point by reading the UI draw list from last to first. The
 * single-hit queries all go through UIRaycastAll, which rebuilds the list on each call.
 */
#include "platform/present/ui/ui_raycast.h"

#include "platform/core/game_object.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/graphic.h"
#include "platform/present/ui/ui_layout.h"

namespace airtime {
namespace {

// The button that handles a hit on `object`: the nearest enabled one at or above it.
Button* HandlerOf(GameObject& object) {
  // Starts at the object itself; a disabled button is passed over in favour of one higher up.
  for (Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (Button* b = t->Owner().GetComponent<Button>(); b && b->Enabled()) return b;
  return nullptr;
}

}  // namespace

std::vector<UIHit> UIRaycastAll(Vector2 point) {
  std::vector<UIHit> hits;
  std::vector<UIDrawItem> items = BuildUIDrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts || !it->screenRect.Contains(point)) continue;
    hits.push_back(UIHit{it->graphic, HandlerOf(it->graphic->GetGameObject()), it->screenRect});
  }
  return hits;
}

UIHit UIRaycast(Vector2 point) {
  std::vector<UIHit> hits = UIRaycastAll(point);
  return hits.empty() ? UIHit{} : hits.front();
}

Button* UIButtonAt(Vector2 point) {
  UIHit hit = UIRaycast(point);
  // Looks at the front hit only, so a graphic without a button gives null even when a button lies
  // beneath it.
  return hit.button && hit.button->IsInteractable() ? hit.button : nullptr;
}

bool IsPointerOverUI(Vector2 point) { return UIRaycast(point).graphic != nullptr; }

}  // namespace airtime
