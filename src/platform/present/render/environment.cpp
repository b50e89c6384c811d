/*
 * Exposes the look settings to reflection by name and gives readers the current Environment and a
 * unit sun direction. The fields hold raw values, so a direction of any length may be stored.
 */
#include "platform/present/render/environment.h"

#include "platform/core/engine.h"
#include "platform/scene/reflection.h"

namespace airtime {

void Environment::Describe(TypeBuilder<Environment>& t) {
  t.Field("sunDirection", &Environment::sunDirection);
  t.Field("sunColor", &Environment::sunColor);
  t.Field("sunIntensity", &Environment::sunIntensity);
  t.Field("skyZenithColor", &Environment::skyZenithColor);
  t.Field("skyHorizonColor", &Environment::skyHorizonColor);
  t.Field("groundColor", &Environment::groundColor);
  t.Field("fogColor", &Environment::fogColor);
  t.Field("fogStart", &Environment::fogStart);
  t.Field("fogEnd", &Environment::fogEnd);
  t.Field("cloudCover", &Environment::cloudCover);
  t.Field("exposure", &Environment::exposure);
  t.Field("shadowDistance", &Environment::shadowDistance);
}

Environment* Environment::Current() {
  Engine* engine = Engine::CurrentOrNull();
  // Also null when no engine is current, so callers must handle null in both cases.
  return engine ? engine->FindObjectOfType<Environment>() : nullptr;
}

Vector3 Environment::SunDirection() const {
  float len = glm::length(sunDirection);
  // A near-zero vector has no usable direction and would divide by almost zero. {0, -2, 0} becomes
  // {0, -1, 0}.
  return len > 1e-6f ? sunDirection / len : Vector3{0, -1, 0};
}

}  // namespace airtime
