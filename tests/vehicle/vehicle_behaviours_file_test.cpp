// The vehicle behaviours written in a scene file: fields by name, and a revive button bound to the
// vehicle's revive operation.

#include <gtest/gtest.h>

#include "packages/vehicle/register_vehicle_components.h"
#include "platform/physics/register_physics_components.h"
#include "platform/present/audio/register_audio_components.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "tests/vehicle/course_fixture.h"
#include "vehicle/enforced_anti_roll.h"
#include "vehicle/register_vehicle_behaviours.h"

namespace airtime::testing {
namespace {

// MegaStart is placed away from the car's own position, so a revive is visible as a move from (30,
// 1.1, 30) to (5, 2, 40). Component references such as "Car/Sounds" are object paths too; the
// loader takes the AudioSource found there.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200], "center": [0, -0.5, 0]}}]},
    {"name": "MegaStart", "transform": {"position": [5, 2, 40]}},
    {"name": "Car", "tag": "Player", "layer": 8, "transform": {"position": [30, 1.1, 30]},
     "components": [
       {"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4]}},
       {"type": "Rigidbody"},
       {"type": "VehicleController"},
       {"type": "COllisoinCheck", "fields": {"force": 250, "MegaRampModeInitPos": "MegaStart",
          "checkpoint_sfx": "Car/Sounds", "boost_sfx": "Car/Sounds"}},
       {"type": "EnforcedAntiRoll", "fields": {"groundLayer": 1, "fixAutomatically": true,
          "airTimeRequiredForActivation": 0.75}}
     ],
     "children": [{"name": "Sounds", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]}]},
    {"name": "ReviveButton", "components": [{"type": "Button", "fields": {"onClick": [
       {"target": "Car", "component": "COllisoinCheck", "operation": "revive_btn"}]}}]}
  ]
})";

// Prepares the registry, the file and the build list but does not load the scene, so that a test
// can still set the game mode first.
class VehicleBehavioursFileTest : public CourseTest {
 protected:
  VehicleBehavioursFileTest() {
    // The types named in kScene have to be registered before the load, which is why physics, audio
    // and UI are here beside the vehicle's own.
    RegisterPhysicsComponents(registry);
    RegisterAudioComponents(registry);
    RegisterUIComponents(registry);
    RegisterVehicleComponents(registry);
    RegisterVehicleBehaviours(registry);
    source = std::make_shared<JsonSceneSource>(registry, sceneDir.Path().string());
    engine->Scenes().SetSource(source);
    // Asking the source for the path puts the file exactly where it will look for "Course".
    WriteFile(source->PathOf("Course"), kScene);
    engine->Scenes().SetBuildList({"Course"});
  }
  ComponentRegistry registry;
  TempDir sceneDir;
  std::shared_ptr<JsonSceneSource> source;
};

TEST_F(VehicleBehavioursFileTest, FieldsComeFromTheFileAndTheReviveButtonReachesTheVehicle) {
  // Has to come before the load, because the vehicle chooses its first checkpoint position as it
  // starts up.
  Game().CurrentMode = 2;
  LoadNow("Course");
  // The scene load replaced the fixture's objects: give the level its controller again.
  GameObject* holder = ActiveScene().CreateObject("GameController");
  holder->SetTag("GameController");
  holder->AddComponent<CourseController>();
  // One frame lets the loaded components start before their fields are read.
  engine->RunFrame();

  GameObject* car = ActiveScene().FindByPath("Car");
  auto* check = car->GetComponent<COllisoinCheck>();
  auto* antiRoll = car->GetComponent<EnforcedAntiRoll>();
  EXPECT_FLOAT_EQ(check->force, 250);
  EXPECT_EQ(check->checkpoint_sfx.Get(), ActiveScene().FindByPath("Car/Sounds")->GetComponent<AudioSource>());
  // The file has no "car" field, so this reference was filled in by the component itself.
  EXPECT_EQ(check->car.Get(), car->GetComponent<VehicleController>()) << "found at start";
  EXPECT_EQ(check->last_checkpoint_position, (Vector3{5, 2, 40})) << "the mega-ramp start object";
  EXPECT_EQ(antiRoll->groundLayer, 1);
  EXPECT_TRUE(antiRoll->fixAutomatically);
  EXPECT_FLOAT_EQ(antiRoll->airTimeRequiredForActivation, 0.75f);

  // A lookup by the base type must return the very same component, since the level controller
  // knows only CheckpointRevive.
  EXPECT_EQ(car->GetComponent<CheckpointRevive>(), check) << "how the level controller's Revive finds it";
  // Goes the whole way from the button's onClick entry through the operation name to the vehicle,
  // so a wrong name in any of them shows up here.
  ASSERT_TRUE(ActiveScene().FindByPath("ReviveButton")->GetComponent<Button>()->Press());
  EXPECT_EQ(car->GetTransform().Position(), (Vector3{5, 2, 40}));
  EXPECT_EQ(Game().RevivesLeft(), 4);

  // The operations scenes bind to, called the way a scene's button calls them.
  auto call = [&](Component& target, const char* typeName, const char* op) {
    const ComponentType* type = registry.Find(typeName);
    ASSERT_TRUE(type && type->config.FindOperation(op)) << typeName << "." << op;
    type->config.FindOperation(op)->call(type->self(target), {});
  };
  auto* vehicle = car->GetComponent<VehicleController>();
  // Each flag is first set to the opposite of the expected result; otherwise an operation that
  // does nothing would pass.
  vehicle->canControl = false;
  call(*check, "COllisoinCheck", "can_control_delay");
  EXPECT_TRUE(vehicle->canControl);
  check->braking = true;
  call(*check, "COllisoinCheck", "brakingfalse");
  EXPECT_FALSE(check->braking);
  // The earlier revive left the car on the checkpoint, so it is moved away to make the second one
  // visible.
  car->GetTransform().SetPosition({30, 2, 90});
  call(*check, "COllisoinCheck", "revive_btn");
  EXPECT_EQ(car->GetTransform().Position(), (Vector3{5, 2, 40})) << "revive_btn puts the car back at the checkpoint";
}

}  // namespace
}  // namespace airtime::testing
