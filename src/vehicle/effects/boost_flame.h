#pragma once
// Flames from the exhaust for a moment after the car crosses a boost pad (a trigger tagged "Boost").

#include "platform/core/component.h"
#include "platform/core/contact.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class BoostFlame final : public Component {
 public:
  static void Describe(TypeBuilder<BoostFlame>& t);
  const char* TypeName() const override { return "BoostFlame"; }
  bool PresentationOnly() const override { return true; }

  Vector3 exhaust{0, 0.45f, -2.0f};  // in the car's own space: where the flame leaves
  float duration = 1.2f;             // seconds of flame per pad
  float flamesPerSecond = 90;

 protected:
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  float left_ = 0;
  float carry_ = 0;
};

}  // namespace airtime
