/*
 * Runs a one-time show after a trigger tagged FinishPoint is entered with no objectives left. The
 * trigger callback only stores the position and raises a flag; the next Update checks the
 * objective count, throws the confetti and starts a clock that releases the shells one by one.
 * fired_ carries the state: negative while waiting, then the index of the next shell, until it
 * reaches shells and the show is over.
 */
#include "vehicle/effects/finish_fireworks.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/present/render/particle_system.h"
#include "platform/scene/reflection.h"
#include "state/game_manager.h"
#include "vehicle/effects/effect_sources.h"

namespace airtime {
namespace {

const Color kColours[] = {Color::FromBytes(255, 70, 70),   Color::FromBytes(255, 210, 60),
                          Color::FromBytes(70, 200, 255),  Color::FromBytes(120, 255, 120),
                          Color::FromBytes(255, 120, 230), Color::FromBytes(255, 255, 255)};
constexpr int kColourCount = sizeof(kColours) / sizeof(kColours[0]);

}  // namespace

void FinishFireworks::Describe(TypeBuilder<FinishFireworks>& t) {
  t.Field("shells", &FinishFireworks::shells);
  t.Field("shellInterval", &FinishFireworks::shellInterval);
  t.Field("height", &FinishFireworks::height);
}

void FinishFireworks::OnTriggerEnter(const Contact& contact) {
  // Once fired_ has left -1, further finish points are ignored, so the show cannot restart.
  if (!contact.other || !contact.other->CompareTag("FinishPoint") || fired_ >= 0) return;
  pending_ = true;
  finish_ = contact.other->GetTransform().Position();
}

void FinishFireworks::Update() {
  if (pending_) {
    // The objective count is brought down by the finish point's own handler in the same step,
    // whichever ran first; by this frame's update it is settled.
    pending_ = false;
    // If objectives remain, fired_ stays at -1 and a later finish point can still start the show.
    if (GameManager::Instance().Objectives == 0 && EffectsShown()) {
      fired_ = 0;
      clock_ = 0;
      Confetti();
    }
  }
  if (fired_ < 0 || fired_ >= shells) return;
  // A long frame releases each shell that has come due: with shellInterval 0.35 and clock_ at 0.8,
  // shells 0, 1 and 2 (due at 0, 0.35 and 0.7) burst together.
  clock_ += Time::DeltaTime();
  while (fired_ < shells && clock_ >= fired_ * shellInterval) Shell(fired_++);
}

void FinishFireworks::Confetti() {
  ParticleSystem* particles = EffectParticles(*this);
  if (!particles) return;
  for (int i = 0; i < kColourCount; ++i) {
    ParticleBurst confetti;
    confetti.count = 30;
    confetti.position = GetTransform().Position() + Vector3{0, 2.5f, 0};
    confetti.positionSpread = {1.5f, 0.5f, 1.5f};
    confetti.velocity = {0, 7, 0};
    confetti.velocitySpread = 5;
    confetti.color = kColours[i];
    confetti.colorEnd = {kColours[i].r, kColours[i].g, kColours[i].b, 0.6f};
    confetti.size = 0.12f;
    confetti.sizeEnd = 0.12f;
    confetti.life = 3.0f;
    confetti.lifeSpread = 0.8f;
    confetti.gravity = 0.25f;
    confetti.drag = 1.2f;
    confetti.shape = ParticleShape::Flake;
    confetti.spin = 8;
    particles->Emit(confetti);
  }
}

void FinishFireworks::Shell(int index) {
  ParticleSystem* particles = EffectParticles(*this);
  if (!particles) return;
  // Spread round the finish point in a fixed pattern, alternating sides.
  float angle = static_cast<float>(index) * 2.4f;
  Vector3 at =
      finish_ + Vector3{std::cos(angle) * 6.0f, height + static_cast<float>(index % 3) * 3.0f, std::sin(angle) * 6.0f};
  Color colour = kColours[index % kColourCount];
  ParticleBurst burst;
  burst.count = 70;
  burst.position = at;
  burst.velocitySpread = 11;
  burst.color = colour;
  burst.colorEnd = {colour.r * 0.8f, colour.g * 0.5f, colour.b * 0.3f, 0};
  burst.size = 0.22f;
  burst.sizeEnd = 0.06f;
  burst.life = 1.4f;
  burst.lifeSpread = 0.4f;
  burst.gravity = 0.35f;
  burst.drag = 1.6f;
  burst.additive = true;
  particles->Emit(burst);
}

}  // namespace airtime
