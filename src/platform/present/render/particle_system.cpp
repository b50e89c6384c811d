/*
 * Turns bursts into particles held in one vector, then ages and moves them with each frame's time.
 * New particles go on the back and removal keeps the order, so the front is the oldest. The random
 * draws all come from one seeded sequence, so adding or reordering a draw changes every later
 * particle.
 */
#include "platform/present/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/present/render/quality.h"
#include "platform/scene/reflection.h"

namespace airtime {
namespace {

constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("maxParticles", &ParticleSystem::maxParticles);
}

float ParticleSystem::Next() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(const ParticleBurst& burst) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine && engine->Headless()) return;
  const float share = Quality::Current().particleScale;
  carry_ += static_cast<float>(std::max(0, burst.count)) * share;
  // At a share of 0.35, single-particle bursts bring the carry to 0.35, 0.70, then 1.05: the third
  // emits one and keeps 0.05.
  int count = static_cast<int>(carry_);
  carry_ -= static_cast<float>(count);
  // At least 1, so the erase below never meets an empty vector.
  int cap = std::max(1, static_cast<int>(static_cast<float>(maxParticles) * share));
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(particles_.size()) >= cap) particles_.erase(particles_.begin());
    Particle p;
    auto signedUnit = [this] { return Next() * 2 - 1; };
    p.position = burst.position + Vector3{signedUnit() * burst.positionSpread.x, signedUnit() * burst.positionSpread.y,
                                          signedUnit() * burst.positionSpread.z};
    Vector3 dir{signedUnit(), signedUnit(), signedUnit()};
    float len = glm::length(dir);
    // A near-zero direction cannot be normalized, so it becomes straight up.
    p.velocity = burst.velocity + (len > 1e-4f ? dir / len : Vector3{0, 1, 0}) * (Next() * burst.velocitySpread);
    p.color = burst.color;
    p.colorEnd = burst.colorEnd;
    p.size = burst.size;
    p.sizeEnd = burst.sizeEnd;
    p.age = 0;
    p.life = std::max(0.05f, burst.life + signedUnit() * burst.lifeSpread);
    p.gravity = burst.gravity;
    p.drag = burst.drag;
    p.angle = Next() * 6.2831853f;
    p.spin = burst.spin * (Next() < 0.5f ? -1.0f : 1.0f) * (0.5f + Next());
    p.additive = burst.additive;
    p.shape = burst.shape;
    p.ground = burst.ground;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0 || particles_.empty()) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= kGravity * p.gravity * dt;
    // Clamped because a drag of 30 over 0.05 s would give -0.5 and reverse the motion; it stops
    // instead.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

}  // namespace airtime
