/*
 * Maps the indices Bullet reports for a hit back to a collider or a course piece.
 */
#include "platform/physics/detail/body.h"

namespace airtime::physics_detail {

Collider* Body::ColliderAt(int childIndex) const {
  if (collider) return collider;
  if (childIndex >= 0 && childIndex < static_cast<int>(partColliders.size())) return partColliders[childIndex];
  // An index out of range falls back to the first part.
  return partColliders.empty() ? nullptr : partColliders.front();
}

const Body& Body::PieceAt(int partId, int index) const {
  // (2, 57) picks meshPieces[2], while (-1, 3) picks pieces[3].
  if (partId >= 0)
    return partId < static_cast<int>(meshPieces.size()) ? *meshPieces[static_cast<size_t>(partId)] : *this;
  if (index < 0 || index >= static_cast<int>(pieces.size())) return *this;
  return *pieces[static_cast<size_t>(index)];
}

}  // namespace airtime::physics_detail
