/*
 * Ties five physics component types to the names the registry knows them by: the rigid body and
 * the box, sphere, capsule and mesh colliders.
 */
#include "platform/physics/register_physics_components.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // Same string as Rigidbody::TypeName returns.
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<MeshCollider>("MeshCollider");
}

}  // namespace airtime
