/*
 * Ties a collider's life to the physics world: enabling attaches it, disabling or destroying
 * detaches it, and edits in between ask for a refresh. All of these go through world_, which is
 * null outside a world.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflection.h"

namespace airtime {

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger_);
  t.Field("center", &Collider::center_);
}

Collider::~Collider() {
  if (world_) world_->Forget(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  // Setting the same value again returns early and spares the world a refresh.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponent<Rigidbody>(); }

void Collider::OnEnable() {
  // Without a physics world in the engine a collider is inert.
  if (PhysicsWorld* world = PhysicsWorld::Of(GetGameObject().GetScene()->GetEngine())) world->Attach(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Detach(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::ShapeChanged() {
  // Outside a world the new value is simply kept.
  if (world_) world_->Refresh(*this);
}

}  // namespace airtime
