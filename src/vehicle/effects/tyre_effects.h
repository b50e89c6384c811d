#pragma once
// Dust (or smoke) from the tyres and marks on the road while the car slides: read from the
// vehicle's telemetry every frame, fed to the ParticleSystem and SkidMarks on the same object.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class TyreEffects final : public Component {
 public:
  static void Describe(TypeBuilder<TyreEffects>& t);
  const char* TypeName() const override { return "TyreEffects"; }
  bool PresentationOnly() const override { return true; }

  float slipThreshold = 0.3f;  // telemetry slip above which the tyres mark and smoke
  float minimumSpeed = 3.0f;   // m/s
  float puffsPerSecond = 30;   // per wheel at full slide
  Color dustColor = Color::FromBytes(205, 190, 165, 150);

 protected:
  void Update() override;

 private:
  float carry_ = 0;
};

}  // namespace airtime
