/*
 * Recolours a row of choice images late in each frame, after Selected has worked out which index
 * is in force from the steering mode or the visible panels.
 */
#include "frontend/selection_highlight.h"

#include "packages/vehicle/mobile_steering.h"

namespace airtime {

void SelectionHighlight::Describe(TypeBuilder<SelectionHighlight>& t) {
  t.Field("source", &SelectionHighlight::source);
  t.Field("choices", &SelectionHighlight::choices);
  t.Field("panels", &SelectionHighlight::panels);
  t.Field("selectedColor", &SelectionHighlight::selectedColor);
  t.Field("normalColor", &SelectionHighlight::normalColor);
}

int32_t SelectionHighlight::Selected() const {
  if (source == HighlightSource::SteeringMode) return static_cast<int32_t>(MobileSteering::Mode());
  // The lowest shown index wins if several panels are active; null entries are skipped.
  for (size_t i = 0; i < panels.size(); ++i)
    if (panels[i] && panels[i]->ActiveSelf()) return static_cast<int32_t>(i);
  // No index equals -1, so LateUpdate gives every choice the normal colour.
  return -1;
}

void SelectionHighlight::LateUpdate() {
  int32_t selected = Selected();
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i]) choices[i]->color = static_cast<int32_t>(i) == selected ? selectedColor : normalColor;
}

}  // namespace airtime
