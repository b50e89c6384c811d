#pragma once
// The scene's sun: a directional light shining along its object's forward axis, with the ambient
// light that fills the shadowed sides. Holds state only; headless nothing draws.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

enum class LightType {
  Directional,  // parallel rays along the transform's forward axis
};

class Light : public Component {
 public:
  const char* TypeName() const override { return "Light"; }

  // The first active directional light; null if the scene has none.
  static Light* Sun();

  LightType Type() const { return type_; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = std::max(0.0f, intensity); }
  Color Ambient() const { return ambient_; }
  void SetAmbient(Color ambient) { ambient_ = ambient; }
  Vector3 Direction() const;

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::FromBytes(255, 244, 225);
  float intensity_ = 1;
  Color ambient_ = Color::FromBytes(95, 100, 115);
};

}  // namespace airtime
