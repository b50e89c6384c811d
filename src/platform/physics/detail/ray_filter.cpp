#include "platform/physics/detail/ray_filter.h"

namespace airtime::physics_detail {

bool FilteredClosestRay::needsCollision(btBroadphaseProxy* proxy) const {
  const Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!body) return false;
  if (ignore_ && body->rigidbody == ignore_) return false;
  if ((LayerBit(body->layer) & mask_) == 0) return false;
  return !(ignoreTriggers_ && body->trigger);
}

btScalar FilteredClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // Bullet reports a compound's child index in the triangle slot; only closer hits reach here.
  childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  shapePart = result.m_localShapeInfo ? result.m_localShapeInfo->m_shapePart : -1;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace airtime::physics_detail
