#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/body.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/rigidbody.h"

namespace airtime::physics_detail {
namespace {

// A manifold point this close (metres, negative is overlap) makes a new contact.
constexpr float kTouchDistance = 0.001f;

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t{a} << 32) | b;
}

bool Holds(const std::vector<uint64_t>& sorted, uint64_t key) {
  return std::binary_search(sorted.begin(), sorted.end(), key);
}

bool Live(GameObject* object, const Ref<Component>& collider) {
  Component* c = collider.Get();
  return object->ActiveInHierarchy() && !object->IsDestroying() && c && c->IsActiveAndEnabled();
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
  next_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const Body* bodyA = BodyOf(m->getBody0());
    const Body* bodyB = BodyOf(m->getBody1());
    if (!bodyA || !bodyB) continue;
    // A compound pair has one manifold per child pair, the first decides; a course body's points
    // may name several pieces, each its own pair.
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      const Body& a = bodyA->PieceAt(point.m_partId0, point.m_index0);
      const Body& b = bodyB->PieceAt(point.m_partId1, point.m_index1);
      const uint64_t key = PairKey(a.id, b.id);
      if (std::find(next_.begin(), next_.end(), key) != next_.end()) continue;
      const bool wasTouching = Holds(touching_, key);
      if (wasTouching) {
        next_.push_back(key);
        continue;
      }
      if (point.getDistance() >= kTouchDistance) continue;
      next_.push_back(key);
      Pending contact;
      contact.trigger = a.trigger || b.trigger;
      contact.a = MakeSide(a, point.m_index0);
      contact.b = MakeSide(b, point.m_index1);
      contact.point = FromBt(point.getPositionWorldOnB());
      contact.normalOnB = FromBt(point.m_normalWorldOnB);
      pending_.push_back(std::move(contact));
    }
  }
  std::sort(next_.begin(), next_.end());
  touching_.swap(next_);
}

ContactTracker::Side ContactTracker::MakeSide(const Body& body, int childIndex) {
  Side side;
  side.object = body.object;
  side.collider = body.ColliderAt(childIndex);
  side.rigidbody = body.rigidbody;
  if (body.rigidbody) side.velocity = body.rigidbody->Velocity();
  return side;
}

void ContactTracker::Dispatch() {
  if (pending_.empty()) return;
  // Handlers may cause contacts of their own (a re-activated zone); those wait for the next step.
  // The two lists trade places, so a step with contacts allocates nothing once both have room; a
  // delivery begun from inside a handler takes a list of its own.
  std::vector<Pending> nested;
  std::vector<Pending>& contacts = delivering_.empty() ? delivering_ : nested;
  contacts.swap(pending_);
  for (const Pending& c : contacts) {
    Deliver(c.a, c.b, c, c.normalOnB);
    Deliver(c.b, c.a, c, -c.normalOnB);
  }
  contacts.clear();
}

void ContactTracker::Deliver(const Side& self, const Side& other, const Pending& contact, const Vector3& normal) {
  GameObject* me = self.object.Get();
  GameObject* them = other.object.Get();
  if (!me || !them || !Live(me, self.collider) || !Live(them, other.collider)) return;
  Contact c;
  c.other = them;
  c.otherCollider = other.collider.Get();
  c.otherRigidbody = other.rigidbody.Get();
  c.point = contact.point;
  c.normal = normal;
  c.relativeVelocity = other.velocity - self.velocity;
  if (contact.trigger) {
    me->SendTriggerEnter(c);
  } else {
    me->SendCollisionEnter(c);
  }
}

void ContactTracker::Forget(uint32_t bodyId) {
  if (touching_.empty()) return;
  std::erase_if(touching_, [bodyId](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == bodyId || static_cast<uint32_t>(key) == bodyId;
  });
}

}  // namespace airtime::physics_detail
