/*
 * Tests RenameChildrenInScene on JSON documents built in memory. Each test passes a scene, an
 * object path and a file label, then looks at the returned result and at the document itself.
 * Success may change only the children's names, and a failure must leave the document equal to a
 * copy taken before the call.
 */
#include "tools/child_renaming/scene_child_renaming.h"

#include <gtest/gtest.h>

namespace airtime {
namespace {

using Json = nlohmann::ordered_json;

// The level designers' tool builds its own engine, so these tests run without one.
Json Scene(const std::string& renamingFields, int buttons) {
  Json children = Json::array();
  for (int i = 0; i < buttons; ++i)
    children.push_back({{"name", "Button"}, {"components", Json::array({{{"type", "Button"}}})}});
  Json row = {
      {"name", "Grid"},
      {"components", Json::array({Json::parse(R"({"type": "ChildRenaming", "fields": )" + renamingFields + "}")})},
      {"children", children}};
  return {{"objects", Json::array({{{"name", "Canvas"}, {"children", Json::array({row})}}})}};
}

TEST(SceneChildRenamingTest, RenamesTheChildrenInTheDocumentAndKeepsTheRest) {
  // Ten children are the smallest number that shows the padding: OneZero writes 01 for the first
  // and 10 for the last, so the zero must go once there are two digits.
  Json scene = Scene(R"({"_rule": "OneZero"})", 10);
  SceneRenameResult result = RenameChildrenInScene(scene, "Canvas/Grid", "LevelSelection.json");
  ASSERT_TRUE(result.Ok()) << result.error;
  ASSERT_EQ(result.renamed.size(), 10u);
  EXPECT_EQ(result.renamed[9].from, "Button");
  EXPECT_EQ(result.renamed[9].to, "Level-10");
  const Json& children = scene["objects"][0]["children"][0]["children"];
  EXPECT_EQ(children[0]["name"], "Level-01");
  EXPECT_EQ(children[9]["name"], "Level-10");
  EXPECT_EQ(children[9]["components"][0]["type"], "Button") << "only names change";
}

// A faulty call and a part of the message it must produce; only that part is searched for, so the
// surrounding wording may change.
struct BadCase {
  const char* name;
  std::string fields;
  std::string path;
  std::string message;
};

class SceneChildRenamingBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SceneChildRenamingBadTest, RefusesWithAMessageAndLeavesTheDocument) {
  Json scene = Scene(GetParam().fields, 3);
  const Json before = scene;
  SceneRenameResult result = RenameChildrenInScene(scene, GetParam().path, "LevelSelection.json");
  EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
  EXPECT_EQ(scene, before);
}

// The faults come from different stages: the separator is checked by the component when it
// renames, the rule name by the scene loader, and the last two by the lookup in the document.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneChildRenamingBadTest,
    ::testing::Values(BadCase{"NoSeparator", R"({"Name": "Level"})", "Canvas/Grid", "contains none of the separators"},
                      BadCase{"BadRule", R"({"_rule": "Triple"})", "Canvas/Grid", "NameRules has no member \"Triple\""},
                      BadCase{"NoObject", "{}", "Canvas/Grid2", "no object at path 'Canvas/Grid2'"},
                      BadCase{"NoComponent", "{}", "Canvas", "object 'Canvas' has no ChildRenaming component"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airtime

namespace airtime {
namespace {

TEST(SceneChildRenamingTest, MalformedObjectsAreReportedNotThrown) {
  // The first text fails during the path walk, where a name must be a string. In the second the
  // walk succeeds, and the child that is a number is only met when the new names are written back,
  // so the document has to be restored.
  for (const char* text : {R"({"objects": [{"name": 5}]})", R"({"objects": [{"name": "G", "children": [3],
                             "components": [{"type": "ChildRenaming"}]}]})"}) {
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(text);
    const nlohmann::ordered_json before = scene;
    SceneRenameResult result = RenameChildrenInScene(scene, "G", "Bad.json");
    EXPECT_NE(result.error.find("Bad.json: not a scene file the renaming can read"), std::string::npos) << result.error;
    EXPECT_EQ(scene, before);
  }
}

}  // namespace
}  // namespace airtime
