#pragma once
// Fades and locks a whole subtree of UI: everything at and below its object is drawn with `alpha`
// (groups inside groups multiply), and is clickable only while every group above it is
// `interactable` and hit only while every group above it `blocksRaycasts`. A group that is not
// interactable still catches clicks (they go nowhere); one that does not block lets them through.

#include "platform/core/component.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class GameObject;

class CanvasGroup final : public Component {
 public:
  // Scene-file fields, by member name.
  static void Describe(TypeBuilder<CanvasGroup>& t);

  float alpha = 1;  // read through Effective(), which holds it to 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the combination here: groups above this one no longer apply.
  bool ignoreParentGroups = false;

  // Shows or hides the group the way on-screen controls are switched: alpha 1, interactable and
  // blocking, or alpha 0, neither.
  void SetShown(bool shown);

  struct Combined {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combination of the enabled groups on `object` and its ancestors.
  static Combined Effective(const GameObject& object);
  // `above` combined with the enabled groups on `object` itself (for walks down the hierarchy).
  static Combined Combine(const Combined& above, const GameObject& object);

  const char* TypeName() const override { return "CanvasGroup"; }
};

}  // namespace airtime
