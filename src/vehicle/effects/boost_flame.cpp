/*
 * Emits exhaust flames for a limited time after a boost pad is touched. The trigger fills left_,
 * and Update runs it down while sending out fewer and smaller particles, with carry_ keeping the
 * unspent fraction of a particle between frames.
 */
#include "vehicle/effects/boost_flame.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/present/render/particle_system.h"
#include "platform/scene/reflection.h"
#include "vehicle/effects/effect_sources.h"

namespace airtime {

void BoostFlame::Describe(TypeBuilder<BoostFlame>& t) {
  t.Field("exhaust", &BoostFlame::exhaust);
  t.Field("duration", &BoostFlame::duration);
  t.Field("flamesPerSecond", &BoostFlame::flamesPerSecond);
}

void BoostFlame::OnTriggerEnter(const Contact& contact) {
  // Set, not added, so a second pad restarts the full duration without stacking.
  if (contact.other && contact.other->CompareTag("Boost")) left_ = duration;
}

void BoostFlame::Update() {
  // Returning before the countdown means the remaining time stands still while effects are not
  // shown.
  if (left_ <= 0 || !EffectsShown()) return;
  float dt = Time::DeltaTime();
  left_ -= dt;
  ParticleSystem* particles = EffectParticles(*this);
  if (!particles) return;
  float strength = std::clamp(left_ / std::max(0.1f, duration), 0.0f, 1.0f);
  // The rate fades to 30 percent as time runs out. At strength 0.5 and a 0.02 s frame, 90 * 0.65 *
  // 0.02 = 1.17, so one particle leaves and 0.17 is carried over.
  carry_ += flamesPerSecond * (0.3f + 0.7f * strength) * dt;
  int count = static_cast<int>(carry_);
  carry_ -= static_cast<float>(count);
  if (count == 0) return;
  const Transform& t = GetTransform();
  Vector3 velocity{0, 0, 0};
  // Without a body the velocity stays zero, and the flame simply leaves backwards.
  if (Rigidbody* body = GetGameObject().GetComponent<Rigidbody>()) velocity = body->Velocity();
  ParticleBurst flame;
  flame.count = count;
  flame.position = t.TransformPoint(exhaust);
  flame.positionSpread = {0.12f, 0.12f, 0.12f};
  // Thrown back out of the exhaust, carried along with the car.
  flame.velocity = velocity - t.Forward() * 7.0f;
  flame.velocitySpread = 1.0f;
  flame.color = Color::FromBytes(255, 220, 120, 230);
  flame.colorEnd = Color::FromBytes(255, 60, 10, 0);
  flame.size = 0.3f + 0.25f * strength;
  flame.sizeEnd = 0.08f;
  flame.life = 0.25f;
  flame.lifeSpread = 0.08f;
  flame.drag = 3.0f;
  flame.additive = true;
  particles->Emit(flame);
}

}  // namespace airtime
