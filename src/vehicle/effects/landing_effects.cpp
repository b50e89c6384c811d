/*
 * Compares the vehicle's landing count with the one remembered from the previous frame and, when
 * it has grown, emits one dust burst per wheel and possibly one spark burst under the body. The
 * impact speed in the telemetry decides whether anything is shown and how strong the dust is.
 * Nothing is emitted without both a vehicle and a particle system on the object.
 */
#include "vehicle/effects/landing_effects.h"

#include <algorithm>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/transform.h"
#include "platform/present/render/particle_system.h"
#include "platform/scene/reflection.h"
#include "vehicle/effects/effect_sources.h"

namespace airtime {

void LandingEffects::Describe(TypeBuilder<LandingEffects>& t) {
  t.Field("dustSpeed", &LandingEffects::dustSpeed);
  t.Field("sparkSpeed", &LandingEffects::sparkSpeed);
  t.Field("dustColor", &LandingEffects::dustColor);
}

void LandingEffects::Update() {
  if (!EffectsShown()) return;
  VehicleController* vehicle = EffectVehicle(*this);
  ParticleSystem* particles = EffectParticles(*this);
  if (!vehicle || !particles) return;
  const VehicleTelemetry& t = vehicle->Telemetry();
  // The first update only records the count, because seenLandings_ starts at -1; landings made
  // before the effect began watching raise no dust.
  bool landed = seenLandings_ >= 0 && t.landingCount > seenLandings_;
  // Stored before the speed test, so a landing too soft for dust is used up and not looked at
  // again.
  seenLandings_ = t.landingCount;
  if (!landed || t.lastLandingSpeed < dustSpeed) return;
  // With the default speeds 3.5 and 8, a landing at 5.75 gives 0.5 and so 13 particles per wheel;
  // from 12.5 upwards it stays at 2, or 28 particles. The 0.1 floor keeps the divisor positive
  // when sparkSpeed is not above dustSpeed.
  float hardness = std::clamp((t.lastLandingSpeed - dustSpeed) / std::max(0.1f, sparkSpeed - dustSpeed), 0.0f, 2.0f);
  Vector3 up = GetTransform().Up();
  for (const VehicleWheel& wheel : vehicle->Wheels()) {
    ParticleBurst dust;
    dust.count = 8 + static_cast<int>(10 * hardness);
    const Vector3 contact = WheelContact(wheel, up);
    dust.position = contact + up * 0.1f;
    dust.positionSpread = {0.3f, 0.05f, 0.3f};
    dust.velocity = up * (0.6f + hardness);
    dust.velocitySpread = 2.5f + 2.0f * hardness;
    dust.color = dustColor;
    dust.colorEnd = {dustColor.r, dustColor.g, dustColor.b, 0};
    dust.size = 0.5f;
    dust.sizeEnd = 2.2f + hardness;
    dust.life = 1.4f;
    dust.drag = 2.0f;
    dust.gravity = 0.05f;
    dust.shape = ParticleShape::Dust;
    dust.ground = contact.y;
    particles->Emit(dust);
  }
  // The dustSpeed test has already passed here, so sparks need both thresholds met.
  if (t.lastLandingSpeed < sparkSpeed) return;
  ParticleBurst sparks;
  sparks.count = 40;
  sparks.position = GetTransform().Position() - up * 0.3f;
  sparks.positionSpread = {0.8f, 0.1f, 1.5f};
  sparks.velocity = up * 3.0f;
  sparks.velocitySpread = 7.0f;
  sparks.color = Color::FromBytes(255, 230, 140);
  sparks.colorEnd = Color::FromBytes(255, 90, 20, 0);
  sparks.size = 0.07f;
  sparks.sizeEnd = 0.03f;
  sparks.life = 0.5f;
  sparks.lifeSpread = 0.2f;
  sparks.gravity = 1.0f;
  sparks.drag = 0.5f;
  sparks.additive = true;
  sparks.shape = ParticleShape::Flake;
  particles->Emit(sparks);
}

}  // namespace airtime
