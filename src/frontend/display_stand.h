#pragma once
// The turning stand the vehicles are shown on: a low plinth built when it wakes, and a steady turn
// of its object (and so of the vehicles placed under it). Turns in real time, so a paused game
// still shows a moving model.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/reflection.h"

namespace airtime {

class DisplayStand final : public Component {
 public:
  static void Describe(TypeBuilder<DisplayStand>& t);
  const char* TypeName() const override { return "DisplayStand"; }

  float degreesPerSecond = 20;
  float plinthRadius = 3.2f;
  Color plinthColor = Color::FromBytes(60, 64, 72);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace airtime
