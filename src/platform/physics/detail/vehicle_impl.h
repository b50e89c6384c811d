#pragma once
// The Bullet side of RaycastVehicle. The btRaycastVehicle exists while the chassis body is in
// the world; the settings and the driver's inputs outlive it, so a re-enabled chassis drives on.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"

namespace airtime {

namespace physics_detail {
struct Body;

// Wheel rays: the nearest solid surface on the ground layers, never the vehicle itself.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const Rigidbody* chassis, LayerMask ground)
      : world_(world), chassis_(chassis), ground_(ground) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  const Rigidbody* chassis_;
  LayerMask ground_;
};
}  // namespace physics_detail

struct RaycastVehicle::Impl {
  Ref<Rigidbody> chassis;
  PhysicsWorld* world = nullptr;
  SuspensionSettings suspension;
  std::vector<WheelSettings> wheels;
  std::vector<float> engineForce, brakeForce, steeringDegrees;

  std::unique_ptr<physics_detail::WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  physics_detail::Body* boundBody = nullptr;

  // Creates the Bullet vehicle once the chassis body is in the world.
  void Bind(btDiscreteDynamicsWorld& dynamics, physics_detail::Body* chassisBody);
  void Unbind(btDiscreteDynamicsWorld& dynamics);
  // Applies the driver's inputs and the wheel forces for the coming step.
  void Step(float dt);
};

}  // namespace airtime
