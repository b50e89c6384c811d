#pragma once
// The help panel's text: how to play, and the controls of the device in use (controls_help.h: touch
// with the steering mode chosen in the menu, a game controller, or the keyboard). Filled each time
// the panel opens, so a steering mode chosen a moment ago is the one described.

#include "platform/core/component.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

class HelpText final : public Component {
 public:
  static void Describe(TypeBuilder<HelpText>& t);
  const char* TypeName() const override { return "HelpText"; }

  Ref<Text> body;

  void Fill();

 protected:
  void OnEnable() override { Fill(); }
};

}  // namespace airtime
