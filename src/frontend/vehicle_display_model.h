#pragma once
// A vehicle's display model for the selection scene, built from the engine's shapes when it wakes:
// a body, a cabin and four wheels under its object, coloured from the configuration.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/reflection.h"

namespace airtime {

class VehicleDisplayModel final : public Component {
 public:
  static void Describe(TypeBuilder<VehicleDisplayModel>& t);
  const char* TypeName() const override { return "VehicleDisplayModel"; }

  Color bodyColor = Color::FromBytes(226, 59, 59);
  Color cabinColor = Color::FromBytes(159, 216, 255);
  Vector3 bodySize{1.8f, 0.6f, 4.0f};  // metres: width, height, length
  float wheelRadius = 0.4f;

 protected:
  void Awake() override;
};

}  // namespace airtime
