#pragma once
// An engine with a physics world, and small builders for test scenes.

#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() { world = engine->AddSystem(std::make_unique<PhysicsWorld>()); }

  // A static box with its top face at y = 0.
  GameObject* Ground(const Vector3& size = {200, 1, 200}) {
    GameObject* ground = NewObject("Ground");
    ground->GetTransform().SetPosition({0, -size.y / 2, 0});
    ground->AddComponent<BoxCollider>()->SetSize(size);
    return ground;
  }
  GameObject* Box(const std::string& name, const Vector3& position, float mass) {
    GameObject* box = NewObject(name);
    box->GetTransform().SetPosition(position);
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>()->SetMass(mass);
    return box;
  }

  PhysicsWorld* world = nullptr;
};

// Counts the contacts an object receives, by the other object's name.
class ContactLog : public Component {
 public:
  int triggers = 0;
  int collisions = 0;
  std::vector<std::string> others;
  std::function<void(const Contact&)> onTrigger;
  Contact last;

 protected:
  void OnTriggerEnter(const Contact& c) override {
    ++triggers;
    Note(c);
    if (onTrigger) onTrigger(c);
  }
  void OnCollisionEnter(const Contact& c) override {
    ++collisions;
    Note(c);
  }

 private:
  void Note(const Contact& c) {
    others.push_back(c.other->Name());
    last = c;
  }
};

}  // namespace airtime::testing
