#pragma once
// The physics world: a Bullet dynamics world the engine steps at its fixed step. Add one to the
// engine (engine.AddSystem(std::make_unique<PhysicsWorld>())); rigid bodies and colliders find it
// through their scene's engine. Each step: bodies moved by code are teleported, Bullet advances,
// dynamic poses are written back to their transforms, and new contacts are collected; after the
// step (AfterFixedStep) they are delivered as OnTriggerEnter / OnCollisionEnter to both objects.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/physics/layers.h"
#include "platform/physics/raycast_hit.h"

namespace airtime {

class Engine;
class GameObject;
class Collider;
class Rigidbody;
class RaycastVehicle;

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};
};

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of an engine, or of the engine running now; nullptr when it has none.
  static PhysicsWorld* Of(Engine& engine);
  static PhysicsWorld* Current();

  const char* SystemName() const override { return "Physics"; }
  void FixedStep(float fixedDelta) override;
  void AfterFixedStep() override;

  Vector3 Gravity() const;
  void SetGravity(const Vector3& gravity);

  // The nearest collider along the ray within maxDistance whose layer is in layerMask.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

  // The collision matrix: whether bodies on two layers touch at all (all pairs do by default).
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  LayerMask CollisionMask(int layer) const;

  int BodyCount() const;  // bodies in the world, each static course piece counted as one
  // Bullet's own objects: the course's static solid pieces share one per layer.
  int BulletObjectCount() const;
  int64_t StepCount() const;

  // Plumbing for the physics components; game code does not call these.
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Refresh(Collider& collider);
  void Attach(Rigidbody& body);
  void Detach(Rigidbody& body);
  void Refresh(Rigidbody& body);
  // A component destroyed without its callbacks (an engine torn down): drop its bodies quietly.
  void Forget(Collider& collider);
  void Forget(Rigidbody& body);
  void Register(RaycastVehicle& vehicle);
  void Unregister(RaycastVehicle& vehicle);

  struct Impl;
  Impl& Internals() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Shortcuts to the running engine's world; a raycast without a world hits nothing.
class Physics {
 public:
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           LayerMask layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace airtime
