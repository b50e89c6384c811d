/*
 * Turns the telemetry's slip into a slide strength from 0 to 1 and uses it for both the darkness
 * of the skid marks and the rate of dust puffs. Each frame visits all wheels: grounded ones extend
 * their own track while the car slides, the others have theirs ended. Tracks are told apart by
 * wheel index, so the order of Wheels() has to stay stable.
 */
#include "vehicle/effects/tyre_effects.h"

#include <algorithm>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/present/render/particle_system.h"
#include "platform/present/render/skid_marks.h"
#include "platform/scene/reflection.h"
#include "vehicle/effects/effect_sources.h"

namespace airtime {

void TyreEffects::Describe(TypeBuilder<TyreEffects>& t) {
  t.Field("slipThreshold", &TyreEffects::slipThreshold);
  t.Field("minimumSpeed", &TyreEffects::minimumSpeed);
  t.Field("puffsPerSecond", &TyreEffects::puffsPerSecond);
  t.Field("dustColor", &TyreEffects::dustColor);
}

void TyreEffects::Update() {
  if (!EffectsShown()) return;
  VehicleController* vehicle = EffectVehicle(*this);
  ParticleSystem* particles = EffectParticles(*this);
  SkidMarks* marks = EffectSkidMarks(*this);
  if (!vehicle || !particles || !marks) return;
  const VehicleTelemetry& t = vehicle->Telemetry();
  // With the default threshold 0.3, a slip of 0.65 gives 0.35 / 0.7 = 0.5. The 0.05 floor avoids
  // dividing by zero when the threshold is set to 1 or more.
  float slide = std::clamp((t.slip - slipThreshold) / std::max(0.05f, 1 - slipThreshold), 0.0f, 1.0f);
  bool sliding = !t.airborne && slide > 0 && t.speed > minimumSpeed;
  Vector3 up = GetTransform().Up();
  // Fractions of a puff are kept between frames, so the rate does not depend on the frame rate: 30
  // puffs a second at slide 0.5 and 60 frames a second adds 0.25, giving one puff every fourth
  // frame.
  carry_ += sliding ? puffsPerSecond * slide * Time::DeltaTime() : 0;
  int puffs = static_cast<int>(carry_);
  carry_ -= static_cast<float>(puffs);
  const auto& wheels = vehicle->Wheels();
  for (size_t i = 0; i < wheels.size(); ++i) {
    const VehicleWheel& wheel = wheels[i];
    if (!sliding || !wheel.IsGrounded()) {
      // Reached on every frame in which the wheel leaves no mark, not just the first one after a
      // slide.
      marks->EndTrack(static_cast<int>(i));
      continue;
    }
    Vector3 contact = WheelContact(wheel, up);
    float width = wheel.GetTransform() ? std::clamp(wheel.GetTransform()->LossyScale().x, 0.15f, 0.7f) : 0.3f;
    marks->AddPoint(static_cast<int>(i), contact, up, WheelAxle(wheel), width, 0.4f + 0.6f * slide);
    // Tested after AddPoint because the track needs its point even in frames that have no whole
    // puff due.
    if (puffs == 0) continue;
    ParticleBurst puff;
    puff.count = puffs;
    puff.position = contact + up * 0.15f;
    puff.positionSpread = {0.2f, 0.05f, 0.2f};
    puff.velocity = up * 0.8f - GetTransform().Forward() * 1.5f;
    puff.velocitySpread = 1.2f;
    puff.color = dustColor;
    puff.colorEnd = {dustColor.r, dustColor.g, dustColor.b, 0};
    puff.size = 0.35f;
    puff.sizeEnd = 1.6f;
    puff.life = 1.1f;
    puff.gravity = -0.05f;
    puff.drag = 1.5f;
    puff.shape = ParticleShape::Dust;
    puff.ground = contact.y;
    particles->Emit(puff);
  }
}

}  // namespace airtime
