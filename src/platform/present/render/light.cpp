/*
 * Registers the light's fields for reflection and looks the sun up afresh through the current
 * engine.
 */
#include "platform/present/render/light.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/scene/reflection.h"

namespace airtime {

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
  t.Field("ambient", &Light::ambient);
}

Light* Light::Sun() {
  // Without an engine the result is null, just as without a light.
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindObjectOfType<Light>() : nullptr;
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

}  // namespace airtime
