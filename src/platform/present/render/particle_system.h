#pragma once
// World-space particles: puffs of dust and smoke, flames, sparks, confetti. Emitters hand it bursts;
// it moves them every frame (gravity, drag, growth, fading) and the renderer draws each as a
// camera-facing quad. Headless it simulates nothing: no one sees it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

// Dust is a puff kicked up off the ground: it fades out where it nears the burst's `ground` height,
// so where its camera-facing quad cuts into the road shows no straight line.
enum class ParticleShape : int32_t { Puff = 0, Flake = 1, Dust = 2 };

struct ParticleBurst {
  int count = 1;
  Vector3 position{0, 0, 0};
  Vector3 positionSpread{0, 0, 0};  // each particle starts within +- this box
  Vector3 velocity{0, 0, 0};
  float velocitySpread = 0;  // random added speed, any direction, up to this many m/s
  Color color = Colors::White;
  Color colorEnd = Colors::Clear;  // faded towards over the life
  float size = 0.3f, sizeEnd = 0.6f;
  float life = 1.0f, lifeSpread = 0.3f;  // seconds
  float gravity = 0;                     // share of the world's gravity (negative rises)
  float drag = 1.0f;                     // per second
  bool additive = false;                 // glows: flames and sparks
  ParticleShape shape = ParticleShape::Puff;
  float spin = 0;    // radians per second, random sign
  float ground = 0;  // Dust: the world height of the ground it rose from
};

struct Particle {
  Vector3 position, velocity;
  Color color, colorEnd;
  float size, sizeEnd, age, life, gravity, drag, angle, spin, ground;
  bool additive;
  ParticleShape shape;

  float Progress() const { return life > 0 ? std::min(1.0f, age / life) : 1.0f; }
  float SizeNow() const { return size + (sizeEnd - size) * Progress(); }
  Color ColorNow() const {
    float t = Progress();
    return {color.r + (colorEnd.r - color.r) * t, color.g + (colorEnd.g - color.g) * t,
            color.b + (colorEnd.b - color.b) * t, color.a + (colorEnd.a - color.a) * t};
  }
};

class ParticleSystem : public Component {
 public:
  static void Describe(TypeBuilder<ParticleSystem>& t);
  const char* TypeName() const override { return "ParticleSystem"; }

  int maxParticles = 600;  // scaled by the quality preset's particle share

  // Adds a burst; its count is scaled by the quality preset, and the oldest particles make room.
  void Emit(const ParticleBurst& burst);
  const std::vector<Particle>& Particles() const { return particles_; }
  // Advances every particle by `dt` seconds (Update does, with the frame's time).
  void Simulate(float dt);
  void Clear() { particles_.clear(); }

 protected:
  void Update() override;

 private:
  float Next();  // 0..1 from the system's own sequence, so effects leave the game's random draws alone
  std::vector<Particle> particles_;
  uint32_t seed_ = 0x2545f491u;
  float carry_ = 0;  // fractions of scaled-down bursts, so low quality still emits some
};

}  // namespace airtime
