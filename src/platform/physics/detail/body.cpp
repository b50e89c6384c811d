#include "platform/physics/detail/body.h"

#include "platform/physics/rigidbody.h"

namespace airtime::physics_detail {

bool Body::Dynamic() const { return ownRigid && rigidbody && !rigidbody->IsKinematic(); }

Collider* Body::ColliderAt(int childIndex) const {
  if (collider) return collider;
  if (childIndex >= 0 && childIndex < static_cast<int>(partColliders.size())) return partColliders[childIndex];
  return partColliders.empty() ? nullptr : partColliders.front();
}

}  // namespace airtime::physics_detail
