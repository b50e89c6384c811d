#pragma once
// Keeps a piece of UI out of sight while any of a set of panels is up: the level's tutorial message
// would otherwise show through the pause panel and lie across its buttons. It fades its object's
// CanvasGroup out (and lets touches through) for as long as a panel is shown, whichever way the
// panel was opened (its button, Escape, a hidden tab), and back in once none is.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scene/reflection.h"

namespace airtime {

class CanvasGroup;

class HiddenUnderPanels final : public Component {
 public:
  static void Describe(TypeBuilder<HiddenUnderPanels>& t);
  const char* TypeName() const override { return "HiddenUnderPanels"; }

  std::vector<Ref<GameObject>> panels;

  // True while one of `panels` is active in the scene.
  bool Covered() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<CanvasGroup> group_;  // the group it fades, found when it started
  bool covered_ = false;    // Covered() when panelsWatch_ last moved
  ActivityWatch panelsWatch_;
};

}  // namespace airtime
