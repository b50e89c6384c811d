#pragma once
// Wheels on a chassis Rigidbody, simulated by Bullet's raycast vehicle: each wheel is a ray from
// its suspension mount down to the ground, with a spring, a damper and tyre friction. This is the
// engine's wheel collider; the vehicle controller package builds driving on top of it.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/layers.h"

namespace airtime {

class Rigidbody;
class PhysicsWorld;

struct WheelSettings {
  Vector3 mountPoint{0, 0, 0};       // top of the suspension, in the chassis object's local space
  float radius = 0.4f;               // metres
  float suspensionDistance = 0.35f;  // how far the wheel centre hangs below the mount at full extension
  bool steers = false;               // reported to Bullet as a front wheel
};

struct SuspensionSettings {
  float stiffness = 35;             // spring rate per kilogram of chassis (N/m/kg)
  float compressionDamping = 5.0f;  // damper rate per kilogram while the spring compresses
  float relaxationDamping = 4.0f;   // ... and while it extends
  float maxForce = 120000;          // newtons per wheel; a hard landing is clipped here
  float frictionSlip = 2.5f;        // tyre grip: the largest friction impulse over the load impulse
  float rollInfluence = 0.05f;      // 0 applies side forces at the centre of mass (no body roll), 1 at the contact
  LayerMask groundLayers = kAllLayers;
};

class RaycastVehicle {
 public:
  RaycastVehicle(Rigidbody& chassis, const SuspensionSettings& suspension, std::vector<WheelSettings> wheels);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  int WheelCount() const;
  const WheelSettings& Wheel(int wheel) const;

  // Driving torque at the wheel's contact, in newtons (negative drives backwards).
  void SetEngineForce(int wheel, float newtons);
  // Braking force at the wheel's contact, in newtons; it never pushes backwards.
  void SetBrakeForce(int wheel, float newtons);
  // Steering angle in degrees; positive turns towards the chassis' right (+x).
  void SetSteering(int wheel, float degrees);

  bool IsGrounded(int wheel) const;
  // Current length of the suspension, 0 .. suspensionDistance.
  float SuspensionLength(int wheel) const;
  // Pose of the wheel centre in the chassis object's local space, as of the last step
  // (an unscaled chassis is assumed).
  Vector3 WheelLocalPosition(int wheel) const;
  Quaternion WheelLocalRotation(int wheel) const;
  // Speed along the chassis' forward direction, m/s.
  float ForwardSpeed() const;
  // How much a grounded wheel's tyre slides: 0 full grip .. 1 sliding freely; 0 in the air.
  float WheelSlip(int wheel) const;
  // The ground's world normal under a grounded wheel; straight up in the air.
  Vector3 GroundNormal(int wheel) const;
  // IsGrounded, WheelSlip and GroundNormal in one read, for callers that want all three of every
  // wheel each step (the car's controller).
  struct Contact {
    bool grounded = false;
    float slip = 0;
    Vector3 normal = Vectors::Up;
  };
  Contact WheelContact(int wheel) const;
  // The chassis body itself (not a wheel) touches a solid collider after the last step.
  bool ChassisTouching() const;

  struct Impl;
  Impl& Internals() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// One wheel of a raycast vehicle, as a small value handle.
class WheelCollider {
 public:
  WheelCollider() = default;
  WheelCollider(const RaycastVehicle* vehicle, int index) : vehicle_(vehicle), index_(index) {}
  bool IsGrounded() const { return vehicle_ && vehicle_->IsGrounded(index_); }
  float Radius() const { return vehicle_ ? vehicle_->Wheel(index_).radius : 0; }
  float SuspensionDistance() const { return vehicle_ ? vehicle_->Wheel(index_).suspensionDistance : 0; }
  int Index() const { return index_; }

 private:
  const RaycastVehicle* vehicle_ = nullptr;
  int index_ = 0;
};

}  // namespace airtime
