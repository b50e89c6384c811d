/*
 * Checks that the scene behaviours can be written in a JSON scene file. The fixture registers the
 * component types, writes the text to a temporary folder and loads it through JsonSceneSource,
 * after which the tests read the fields back from the built components. A second test goes through
 * the registry and the file validator instead, without loading a scene.
 */
#include <gtest/gtest.h>

#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "tests/support/test_env.h"
#include "vehicle/scene_behaviours/cam_roate.h"
#include "vehicle/scene_behaviours/child_renaming.h"
#include "vehicle/scene_behaviours/move_script.h"
#include "vehicle/scene_behaviours/moving_object.h"
#include "vehicle/scene_behaviours/register_scene_behaviour_components.h"
#include "vehicle/scene_behaviours/scroll_texture.h"
#include "vehicle/scene_behaviours/shoot_ball.h"

namespace airtime {
namespace {

// References are written as paths from a root object, such as "Stand/Car", and enum values by
// their member name. A renamed field or type in the C++ registration breaks scenes written like
// this one.
constexpr const char* kCourse = R"({"objects": [
  {"name": "Stand", "children": [{"name": "Car"}]},
  {"name": "Camera", "components": [{"type": "CamRoate", "fields": {
    "cameraRotateSpeed": 4, "minFOV": 45, "maxFOV": 65, "vehicleRoot": "Stand/Car", "x": 1.5}}]},
  {"name": "Belt", "components": [{"type": "ScrollTexture", "fields": {"scrollSpeed": 0.25}}]},
  {"name": "Barrels", "children": [{"name": "B1"}, {"name": "B2"}]},
  {"name": "Cannon", "components": [{"type": "ShootBall", "fields": {"objects": ["Barrels/B1", "Barrels/B2"], "angle": 0.3}}]},
  {"name": "Drop", "components": [{"type": "MoveScript", "fields": {"objects": ["Barrels/B2"]}}]},
  {"name": "Gate", "components": [{"type": "Moving_Object", "fields": {"obj": "Barrels"}}]},
  {"name": "Levels", "components": [{"type": "ChildRenaming", "fields": {
    "Name": "Stage_#", "_rule": "DoubleZero", "split": ["#"]}}]}
]})";

class SceneBehavioursFileTest : public testing::EngineTest {
 protected:
  SceneBehavioursFileTest() { RegisterSceneBehaviourComponents(registry); }
  // The file name without its extension is the scene name, so "Course" must match in the file, the
  // build list and the load. The source has to be set before the scene is loaded.
  void Load(const std::string& text) {
    testing::WriteFile(files.File("Course.json"), text);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, files.Path().string()));
    engine->Scenes().SetBuildList({"Course"});
    LoadNow("Course");
  }
  // Expects the object to exist: the result of Find is used without a null check.
  template <typename T>
  T* On(const char* name) {
    return engine->Find(name)->template GetComponent<T>();
  }

  ComponentRegistry registry;
  testing::TempDir files;
};

TEST_F(SceneBehavioursFileTest, EveryFieldIsSetByItsName) {
  Load(kCourse);
  auto* orbit = On<CamRoate>("Camera");
  EXPECT_EQ(orbit->cameraRotateSpeed, 4);
  EXPECT_EQ(orbit->minFOV, 45);
  EXPECT_EQ(orbit->maxFOV, 65);
  // The file names an object, but the field holds that object's Transform, so the loader has to
  // resolve the path and then pick the part the field's type asks for.
  EXPECT_EQ(orbit->vehicleRoot.Get(), &engine->Find("Car")->GetTransform());
  EXPECT_EQ(orbit->x, 1.5f);
  EXPECT_EQ(On<ScrollTexture>("Belt")->scrollSpeed, 0.25f);
  auto* cannon = On<ShootBall>("Cannon");
  ASSERT_EQ(cannon->objects.size(), 2u);
  EXPECT_EQ(cannon->objects[1].Get(), engine->Find("B2"));
  // Exact comparison works because the number in the file ends up as the same float as the
  // literal.
  EXPECT_EQ(cannon->angle, 0.3f);
  EXPECT_EQ(On<MoveScript>("Drop")->objects.at(0).Get(), engine->Find("B2"));
  EXPECT_EQ(On<Moving_Object>("Gate")->obj.Get(), engine->Find("Barrels"));
  auto* renaming = On<ChildRenaming>("Levels");
  EXPECT_EQ(renaming->Name, "Stage_#");
  EXPECT_EQ(renaming->_rule, NameRules::DoubleZero);
  EXPECT_EQ(renaming->split, std::vector<std::string>{"#"});
}

TEST_F(SceneBehavioursFileTest, RenameIsBindableAndAMisspeltRuleIsNamed) {
  const ComponentType* type = registry.Find("ChildRenaming");
  ASSERT_NE(type, nullptr);
  // Buttons in a scene call operations by name, so "Rename" has to be registered along with the
  // fields.
  EXPECT_NE(type->config.FindOperation("Rename"), nullptr);

  testing::WriteFile(
      files.File("Bad.json"),
      R"({"objects": [{"name": "Levels", "components": [{"type": "ChildRenaming", "fields": {"_rule": "TwoZero"}}]}]})");
  // The validator returns its findings as text. The message must name both the wrong value and the
  // field holding it, so that a designer can find the spot.
  std::string error = ValidateSceneFile(registry, files.File("Bad.json"));
  EXPECT_NE(error.find("NameRules has no member \"TwoZero\""), std::string::npos) << error;
  EXPECT_NE(error.find("field '_rule'"), std::string::npos) << error;
}

}  // namespace
}  // namespace airtime
