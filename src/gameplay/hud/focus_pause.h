#pragma once
// Pauses the level when the window loses focus or is minimised: time scale 0, audio paused and the
// pause panel up, as the pause button does (without the button's advert), so the player comes back
// to a stopped game and resumes it from the panel. A level that has ended, or is paused already,
// is left as it is.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class PauseOnFocusLoss final : public Component {
 public:
  static void Describe(TypeBuilder<PauseOnFocusLoss>& t);
  const char* TypeName() const override { return "PauseOnFocusLoss"; }

  Ref<GameObject> pausePanel;

 protected:
  void Update() override;
};

}  // namespace airtime
