#include "platform/present/render/light.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace airtime {

Light* Light::Sun() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindObjectOfType<Light>() : nullptr;
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

}  // namespace airtime
