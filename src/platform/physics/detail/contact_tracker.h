#pragma once
// Finds contacts that began in the last step and delivers them to both scene objects afterwards.
// A pair counts as touching when a manifold point reaches penetration and keeps counting while its
// manifold holds any point, so resting contacts that jitter do not re-enter every step.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/core/contact.h"
#include "platform/core/object.h"

namespace airtime::physics_detail {

struct Body;

class ContactTracker {
 public:
  // Reads the dispatcher's manifolds after a step and queues the pairs that are new.
  void Collect(btDispatcher& dispatcher);
  // Delivers the queued contacts. Handlers may deactivate or destroy objects: every side is checked
  // again before its call.
  void Dispatch();
  // A body left the world: it no longer touches anything.
  void Forget(uint32_t bodyId);
  size_t TouchingPairs() const { return touching_.size(); }

 private:
  struct Side {
    Ref<GameObject> object;
    Ref<Component> collider;
    Ref<Component> rigidbody;
    Vector3 velocity{0, 0, 0};
  };
  struct Pending {
    bool trigger = false;
    Side a, b;
    Vector3 point{0, 0, 0};
    Vector3 normalOnB{0, 0, 0};  // from b towards a
  };
  static Side MakeSide(const Body& body, int childIndex);
  static void Deliver(const Side& self, const Side& other, const Pending& contact, const Vector3& normal);

  // Pair keys, sorted: a handful at a time, so a sorted vector beats a hash set.
  std::vector<uint64_t> touching_;
  std::vector<uint64_t> next_;
  std::vector<Pending> pending_;
  std::vector<Pending> delivering_;  // the batch being delivered; its room is handed back to pending_
};

}  // namespace airtime::physics_detail
