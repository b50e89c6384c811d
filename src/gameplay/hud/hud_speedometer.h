#pragma once
// The speedometer: the driven vehicle's speed in km/h, and an optional bar filled up to `fullScale`.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Image;
class Text;

class HudSpeedometer final : public Component {
 public:
  static void Describe(TypeBuilder<HudSpeedometer>& t);
  const char* TypeName() const override { return "HudSpeedometer"; }
  bool PresentationOnly() const override { return true; }

  Ref<Text> label;       // "87" (km/h)
  Ref<Image> bar;        // optional; filled by speed over fullScale
  float fullScale = 50;  // m/s at a full bar

  // The speed shown, in km/h, for a speed in m/s.
  static int Kmh(float metresPerSecond);

 protected:
  void LateUpdate() override;
};

}  // namespace airtime
