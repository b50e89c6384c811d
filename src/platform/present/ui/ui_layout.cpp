/*
 * Works out where each UI graphic lands on the screen and in what order it is drawn. Root canvases
 * are sorted, then walked from parent to child, each child's frame being derived from its
 * parent's. Group flags and the owning button travel down as arguments by value, so one branch
 * does not affect its siblings. UIScreenRect applies the same frame steps along a single chain of
 * parents. Nothing is kept between calls.
 */
#include "platform/present/ui/ui_layout.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_group.h"
#include "platform/present/ui/graphic.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/ui_shiny.h"

namespace airtime {
namespace {

// Where an element's local units land on the screen: screen = origin + scale * local, and the
// element's own rectangle in local units.
struct Frame {
  Vector2 origin{0, 0};
  Vector2 scale{1, 1};
  Rect local;

  Rect ToScreen() const { return Rect::MinMax(origin + scale * local.Min(), origin + scale * local.Max()); }
};

Frame RootFrame(const Canvas& canvas) {
  float s = canvas.ScaleFactor();
  return Frame{{0, 0}, {s, s}, Rect::MinMax({0, 0}, canvas.Size())};
}

Frame ChildFrame(const Frame& parent, const GameObject& child) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) return parent;
  Vector2 parentSize = parent.local.Size();
  Vector2 anchorMin = parent.local.Min() + rt->anchorMin * parentSize;
  Vector2 anchorMax = parent.local.Min() + rt->anchorMax * parentSize;
  // For a parent of 800 x 600 starting at 0, both anchors at 0.5 and an anchored position of (10,
  // 20), the pivot lands at (410, 320) in parent units.
  Vector2 pivotPoint = anchorMin + (anchorMax - anchorMin) * rt->pivot + rt->anchoredPosition;
  Vector3 s = child.GetTransform().LocalScale();
  // The object's own scale goes into the new scale but not into the origin, so an element grows
  // around its pivot.
  return Frame{parent.origin + parent.scale * pivotPoint, parent.scale * Vector2{s.x, s.y}, rt->LocalRect(parentSize)};
}

const Canvas* RootCanvasOf(const GameObject& object) {
  const Canvas* root = nullptr;
  // Goes on to the top instead of stopping at the first match, so the outermost canvas wins over
  // nested ones.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (const Canvas* c = t->Owner().GetComponent<Canvas>()) root = c;
  return root;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Walker {
  Canvas* canvas;
  std::vector<UIDrawItem>& out;

  void Walk(GameObject& object, const Frame& frame, CanvasGroup::Combined groups, Button* button) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    groups = CanvasGroup::Combine(groups, object);
    // An enabled button takes over for its subtree; a disabled one leaves the outer button in
    // charge.
    if (Button* own = object.GetComponent<Button>(); own && own->Enabled()) button = own;
    UIShiny* shiny = object.GetComponent<UIShiny>();
    if (shiny && !shiny->Enabled()) shiny = nullptr;
    Rect screen = frame.ToScreen();
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->Enabled()) continue;
      Color color = graphic->color;
      // The tint reaches only the button's target graphic; its other graphics keep their own
      // colour.
      if (button && button->targetGraphic.Get() == graphic) color = Multiply(color, button->CurrentTint());
      color.a *= groups.alpha;
      out.push_back(
          UIDrawItem{graphic, canvas, screen, color, frame.scale.y, groups.interactable, groups.blocksRaycasts, shiny});
    }
    for (Transform* child : object.GetTransform().Children())
      Walk(child->Owner(), ChildFrame(frame, child->Owner()), groups, button);
  }
};

}  // namespace

std::vector<UIDrawItem> BuildUIDrawList() {
  std::vector<UIDrawItem> out;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return out;
  std::vector<Canvas*> roots;
  for (Canvas* canvas : engine->FindObjectsOfType<Canvas>())
    if (canvas->IsRoot() && !canvas->GetGameObject().IsDestroying()) roots.push_back(canvas);
  // A stable sort keeps canvases of equal sortOrder in the order they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* canvas : roots) {
    Walker walker{canvas, out};
    walker.Walk(canvas->GetGameObject(), RootFrame(*canvas), {}, nullptr);
  }
  return out;
}

Rect UIScreenRect(const GameObject& object) {
  const Canvas* root = RootCanvasOf(object);
  if (!root) return {};
  std::vector<const GameObject*> chain;  // from the object up to (not including) the root canvas
  for (const Transform* t = &object.GetTransform(); t && &t->Owner() != &root->GetGameObject(); t = t->Parent())
    chain.push_back(&t->Owner());
  Frame frame = RootFrame(*root);
  // The chain was gathered from the object upwards, so it is read backwards: each frame needs its
  // parent's first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return frame.ToScreen();
}

}  // namespace airtime
