#pragma once
// A landing seen: a ring of dust kicked up round the wheels when the car comes down fast, and
// sparks from under the body when it comes down hard. Read from the vehicle's telemetry.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class LandingEffects final : public Component {
 public:
  static void Describe(TypeBuilder<LandingEffects>& t);
  const char* TypeName() const override { return "LandingEffects"; }
  bool PresentationOnly() const override { return true; }

  float dustSpeed = 3.5f;   // m/s into the ground for a dust burst
  float sparkSpeed = 8.0f;  // m/s into the ground for sparks too
  Color dustColor = Color::FromBytes(210, 195, 170, 190);

 protected:
  void Update() override;

 private:
  int32_t seenLandings_ = -1;
};

}  // namespace airtime
