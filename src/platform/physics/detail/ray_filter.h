#pragma once
// The closest-hit ray query shared by raycasts and vehicle wheels: layer mask, triggers, and one
// rigid body whose parts are passed through (a wheel's own chassis).

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/body.h"
#include "platform/physics/layers.h"

namespace airtime::physics_detail {

struct FilteredClosestRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredClosestRay(const btVector3& from, const btVector3& to, LayerMask mask, bool ignoreTriggers,
                     const Rigidbody* ignore = nullptr)
      : ClosestRayResultCallback(from, to), mask_(mask), ignoreTriggers_(ignoreTriggers), ignore_(ignore) {
    // The default sub-simplex cast misses or misplaces hits on large boxes (a long course slab).
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  int childIndex = -1;  // compound child (or triangle) of the closest hit
  int shapePart = -1;   // the triangle mesh part of the closest hit; -1 for a compound child

 private:
  LayerMask mask_;
  bool ignoreTriggers_;
  const Rigidbody* ignore_;
};

}  // namespace airtime::physics_detail
