/*
 * Turns anchors, pivot and size delta into rectangles, and offers two shortcuts that fill in those
 * fields.
 */
#include "platform/present/ui/rect_transform.h"

#include "platform/present/ui/ui_layout.h"
#include "platform/scene/reflection.h"

namespace airtime {

void RectTransform::SetAnchored(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetStretched(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // The pivot sits halfway between the inset edges, so it moves by half the margin difference.
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  // Negative, because the anchors already span the whole parent. Margins 10, 20, 30, 40 in a
  // 1920x1080 parent give a size of 1880x1020 and a position of (-10, -10), so the left edge lands
  // at 960 - 10 - 940 = 10.
  sizeDelta = {-(left + right), -(bottom + top)};
}

Rect RectTransform::LocalRect(Vector2 parentSize) const {
  Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  // The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
  return Rect::MinMax(-pivot * size, (Vector2{1, 1} - pivot) * size);
}

Rect RectTransform::ScreenRect() const { return UIScreenRect(GetGameObject()); }

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace airtime
