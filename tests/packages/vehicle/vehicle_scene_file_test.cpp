// A course and a car written as a scene file: every physics and vehicle field is read by name.

#include <gtest/gtest.h>

#include "packages/vehicle/register_vehicle_components.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics_components.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/json_scene_source.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

// Floor and Ramp are on layer 8, and the car's groundLayers of 256 is 1 << 8, so its wheels look
// for ground on that layer alone; moving the floor to another layer means changing the mask too.
// Only the first wheel names a visual, by its full path from the scene root. The ramp's vertices
// are relative to its position, so it rises from y = 0 at z = 25 to y = 2 at z = 35.
constexpr const char* kCourse = R"({
  "objects": [
    {"name": "Floor", "layer": 8, "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "MeshCollider", "fields": {"preset": "Box", "presetSize": [400, 1, 400]}}]},
    {"name": "Ramp", "layer": 8, "transform": {"position": [0, 1, 30]},
     "components": [{"type": "MeshCollider", "fields": {"mesh": {
        "vertices": [[-4, -1, -5], [4, -1, -5], [4, 1, 5], [-4, 1, 5]], "triangles": [0, 1, 2, 0, 2, 3]}}}]},
    {"name": "Zone", "tag": "CheckPoint",
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 10], "size": [10, 4, 2]}}]},
    {"name": "Pillar", "transform": {"position": [20, 0, 0]},
     "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 3, "direction": "Z"}}]},
    {"name": "Car", "tag": "Player", "transform": {"position": [0, 1.1, 0]},
     "components": [
       {"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4]}},
       {"type": "Rigidbody", "fields": {"drag": 0.1, "angularDrag": 0.2, "useGravity": true}},
       {"type": "VehicleController", "fields": {"canControl": false, "isPlayer": true, "tuning": {
          "mass": 1500, "engineForce": 9000, "maxSpeed": 35, "groundLayers": 256,
          "wheels": [
            {"position": [-0.8, -0.25, 1.3], "steers": true, "visual": "Car/Wheels/FL"},
            {"position": [0.8, -0.25, 1.3], "steers": true},
            {"position": [-0.8, -0.25, -1.25], "handbrake": true},
            {"position": [0.8, -0.25, -1.25], "handbrake": true}]}}}
     ],
     "children": [{"name": "Wheels", "children": [{"name": "FL"}]}]}
  ]
})";

class VehicleSceneFileTest : public testing::EngineTest {
 protected:
  VehicleSceneFileTest() {
    // The engine takes ownership of the physics world; the fixture keeps only a plain pointer,
    // valid as long as the engine lives.
    world = engine->AddSystem(std::make_unique<PhysicsWorld>());
    // Both sets of component types are registered before a scene is loaded, because the file
    // refers to them by type name.
    RegisterPhysicsComponents(registry);
    RegisterVehicleComponents(registry);
    source = std::make_shared<JsonSceneSource>(registry, sceneDir.Path().string());
    engine->Scenes().SetSource(source);
    // The file is written where the source itself says it looks for "Course", so the test does not
    // depend on the naming scheme.
    testing::WriteFile(source->PathOf("Course"), kCourse);
    engine->Scenes().SetBuildList({"Course"});
  }
  ComponentRegistry registry;
  testing::TempDir sceneDir;
  std::shared_ptr<JsonSceneSource> source;
  PhysicsWorld* world = nullptr;
};

TEST_F(VehicleSceneFileTest, CourseAndCarComeFromTheFile) {
  LoadNow("Course");
  Scene& scene = ActiveScene();
  auto* zone = scene.FindByPath("Zone")->GetComponent<BoxCollider>();
  EXPECT_TRUE(zone->IsTrigger());
  EXPECT_EQ(zone->Center(), (Vector3{0, 1, 10}));
  EXPECT_EQ(zone->Size(), (Vector3{10, 4, 2}));
  auto* pillar = scene.FindByPath("Pillar")->GetComponent<CapsuleCollider>();
  EXPECT_EQ(pillar->GetDirection(), CapsuleCollider::Direction::Z);
  EXPECT_FLOAT_EQ(pillar->Height(), 3);
  // The ramp's index list has six entries, three per triangle, which makes 2. The floor's box
  // preset has six faces of two triangles each, which makes 12.
  EXPECT_EQ(scene.FindByPath("Ramp")->GetComponent<MeshCollider>()->Mesh().TriangleCount(), 2);
  EXPECT_EQ(scene.FindByPath("Floor")->GetComponent<MeshCollider>()->Mesh().TriangleCount(), 12);

  GameObject* carObject = scene.FindByPath("Car");
  auto* car = carObject->GetComponent<VehicleController>();
  auto* rb = carObject->GetComponent<Rigidbody>();
  EXPECT_FALSE(car->canControl);
  EXPECT_FLOAT_EQ(car->tuning.engineForce, 9000);
  EXPECT_FLOAT_EQ(car->tuning.frictionSlip, VehicleTuning{}.frictionSlip) << "unlisted fields keep their defaults";
  EXPECT_FLOAT_EQ(rb->Mass(), 1500) << "the tuning's mass is given to the rigid body";
  EXPECT_FLOAT_EQ(rb->Drag(), 0.1f);
  ASSERT_EQ(car->Wheels().size(), 4u);
  // Compares addresses: the wheel must point at the transform of the scene's own FL object, not at
  // an equal one.
  EXPECT_EQ(car->FrontLeftWheel()->GetTransform(), &scene.FindByPath("Car/Wheels/FL")->GetTransform());
  EXPECT_TRUE(car->Wheels()[2].Config().handbrake);
  EXPECT_EQ(VehicleController::ActivePlayer(), car);
  // One body each for Floor, Ramp, Zone, Pillar and Car. Colliders without a Rigidbody count too,
  // while the car's box and Rigidbody together make a single body.
  EXPECT_EQ(world->BodyCount(), 5);

  // One and a half seconds let the car drop from 1.1 m and come to rest; canControl is false, so
  // no input moves it.
  engine->RunFrames(90);
  EXPECT_TRUE(car->IsGrounded()) << "stands on the layer-8 floor";
  // Straight down at z = 30 the ray meets the ramp halfway up, at y = 1 and 9 m from its start.
  // The floor lies on the same layer at y = 0, so the ramp has to be the nearer hit.
  auto hit = world->Raycast({0, 10, 30}, {0, -1, 0}, 20, LayerBit(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, scene.FindByPath("Ramp"));
}

}  // namespace
}  // namespace airtime
