#include "platform/physics/detail/body.h"

namespace airtime::physics_detail {

Collider* Body::ColliderAt(int childIndex) const {
  if (collider) return collider;
  if (childIndex >= 0 && childIndex < static_cast<int>(partColliders.size())) return partColliders[childIndex];
  return partColliders.empty() ? nullptr : partColliders.front();
}

}  // namespace airtime::physics_detail
