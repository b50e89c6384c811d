#pragma once
// The scene's sun: a directional light shining along its object's forward axis, with the ambient
// light that fills the sides it does not reach. Holds state only; headless nothing draws.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Light : public Component {
 public:
  static void Describe(TypeBuilder<Light>& t);
  const char* TypeName() const override { return "Light"; }

  // The first active light; null if the scene has none. Lights are directional.
  static Light* Sun();

  Color color = Color::FromBytes(255, 244, 225);
  float intensity = 1;  // negative reads as 0
  Color ambient = Color::FromBytes(95, 100, 115);

  // The way the light travels: the object's forward axis.
  Vector3 Direction() const;
};

}  // namespace airtime
