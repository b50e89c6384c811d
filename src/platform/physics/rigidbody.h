#pragma once
// A simulated body. The colliders on the same scene object (solid ones, not meshes) make up its
// shape; its pose is written back to the object's transform after every physics step, and a move
// of the transform by code (a respawn) teleports the body.

#include "platform/core/component.h"

namespace airtime {

class PhysicsWorld;
namespace physics_detail {
struct Body;
}

enum class ForceMode {
  Force,           // newtons, for one physics step; the change of speed is divided by the mass
  Acceleration,    // metres per second squared, for one physics step, whatever the mass
  Impulse,         // newton-seconds at once; divided by the mass
  VelocityChange,  // metres per second at once, whatever the mass
};

template <typename T>
class TypeBuilder;

class Rigidbody final : public Component {
 public:
  Rigidbody() { SkipFrameHooks(); }
  // Scene-file fields: "mass", "drag", "angularDrag", "useGravity", "isKinematic", "freezeRotation", "centerOfMass",
  // "startAsleep".
  static void Describe(TypeBuilder<Rigidbody>& t);
  ~Rigidbody() override;

  // Kilograms; values below 1e-4 are raised to it (a dynamic body needs a mass).
  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Drag slows the body by a factor 1 / (1 + drag * dt) per step; 0 is none.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // A kinematic body is moved only by its transform and pushes dynamic bodies; switching it off
  // at run time turns it into a free body that falls.
  bool IsKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  // Stops all rotation by contacts and forces (the body can still be turned by its transform).
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Centre of mass in the object's local space; the object's origin unless set.
  Vector3 CenterOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vector3& local);
  Vector3 WorldCenterOfMass() const;

  // World metres per second.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // World radians per second.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  // Velocity of a world point moving with the body.
  Vector3 PointVelocity(const Vector3& worldPoint) const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Sleeping bodies are not simulated until something touches or moves them.
  bool IsSleeping() const;
  void WakeUp();
  // Placed at rest by the course tool: the body enters the world asleep, so it costs nothing until
  // something touches or moves it (instead of being simulated until Bullet finds it still).
  bool StartsAsleep() const { return startAsleep_; }
  void SetStartsAsleep(bool asleep) { startAsleep_ = asleep; }

  const char* TypeName() const override { return "Rigidbody"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void Apply();  // pushes the settings above onto the Bullet body

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool freezeRotation_ = false;
  bool startAsleep_ = false;
  bool enteredWorld_ = false;  // it starts asleep only the first time
  Vector3 centerOfMass_{0, 0, 0};
  Vector3 velocity_{0, 0, 0};  // kept while the body is out of the world
  Vector3 angularVelocity_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;
  physics_detail::Body* body_ = nullptr;
};

}  // namespace airtime
