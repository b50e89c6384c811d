// Each kind of bad scene file is refused with one precise message.

#include <gtest/gtest.h>

#include "platform/scene/json_scene_source.h"
#include "tests/platform/scene/test_components.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

struct BadScene {
  const char* what;
  const char* text;
  const char* message;
};

// Wraps one object's component list in a scene, with a receiver object to bind to.
std::string WithComponent(const std::string& type, const std::string& fields) {
  return "{\"objects\": [\n"
         "  {\"name\": \"Sink\", \"components\": [{\"type\": \"Receiver\"}]},\n"
         "  {\"name\": \"Menu\", \"children\": [{\"name\": \"Thing\",\n"
         "    \"components\": [{\"type\": \"" +
         type + "\", \"fields\": {\n" + fields + "\n}}]}]}\n]}";
}

const std::string kBad[][3] = {
    {"repeated key", "{\"objects\": [],\n\"objects\": [{\"name\": \"A\"}]}",
     "bad.json: JSON syntax error: the key \"objects\" appears twice in one object"},
    {"text after a NUL byte", std::string("{\"objects\": []}\n", 16) + std::string(1, '\0') + "{\"objects\": 1}",
     "bad.json:2: JSON syntax error: a NUL byte in the text"},
    {"nested too deep", "{\"objects\": [" + std::string(300, '[') + std::string(300, ']') + "]}",
     "bad.json:1: JSON syntax error: nesting deeper than 192 levels"},
    {"syntax error", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}",
     "bad.json:2: JSON syntax error: syntax error while parsing object key - unexpected ','; expected string literal"},
    {"unknown component type", WithComponent("Everythin", "\"Count\": 1"),
     "bad.json:4: object 'Menu/Thing', key 'components[0].type', unknown component type 'Everythin'"},
    {"unknown field", WithComponent("Mover", "\"Sped\": 1"),
     "bad.json:5: object 'Menu/Thing', component 'Mover', field 'Sped', unknown field; Mover has: Speed"},
    {"wrong value kind", WithComponent("Everything", "\"Count\": 1,\n\"Ratio\": \"fast\""),
     "bad.json:6: object 'Menu/Thing', component 'Everything', field 'Ratio', expected a number, got \"fast\""},
    {"fraction for an int", WithComponent("Everything", "\"Count\": 2.5"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'Count', expected an integer, got 2.5"},
    {"nested record value", WithComponent("Everything", "\"Stages\": [{}, {\"Goals\": [{\"Count\": true}]}]"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'Stages[1].Goals[0].Count', expected an "
     "integer, got true"},
    {"unknown field in a record", WithComponent("Everything", "\"Single\": {\"Goal\": []}"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'Single.Goal', unknown field; Stage has: "
     "Goals, Start"},
    {"vector of the wrong length", WithComponent("Everything", "\"Offset\": [1, 2]"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'Offset', expected [x, y, z], got an array of 2"},
    {"colour out of range", WithComponent("Everything", "\"Tint\": [2, 0, 0]"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'Tint', colour components go from 0 to 1, "
     "got an array of 3"},
    {"enum name that does not exist", WithComponent("Everything", "\"NextMode\": \"Drift\""),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'NextMode', Mode has no member \"Drift\"; "
     "expected one of Off, Race, Stunt"},
    {"enum number that does not exist", WithComponent("Everything", "\"NextMode\": 3"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'NextMode', 3 is not a value of Mode; "
     "expected one of Off, Race, Stunt (by name or number)"},
    {"unresolved reference", WithComponent("Everything", "\"Target\": \"Menu/Thingy\""),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'Target', no object at path 'Menu/Thingy' in "
     "this scene (paths start at a root object: \"Parent/Child\")"},
    {"reference to an object without the component", WithComponent("Everything", "\"OtherMover\": \"Sink\""),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'OtherMover', object 'Sink' has no component "
     "that is a Mover"},
    {"missing asset", WithComponent("Everything", "\"Icons\": [\"a.png\", \"missing.png\"]"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'Icons[1]', Picture 'missing.png' could not "
     "be loaded: no such file"},
    {"binding to an unregistered operation",
     WithComponent("Everything",
                   "\"OnPress\": [{\"target\": \"Sink\", \"component\": \"Receiver\",\n\"operation\": \"Pong\"}]"),
     "bad.json:6: object 'Menu/Thing', component 'Everything', field 'OnPress[0].operation', operation 'Pong' is "
     "not registered on Receiver (bindable: Ping, Stars, Volume, Toggle, Say, Pick)"},
    {"binding with the wrong argument kind",
     WithComponent("Everything",
                   "\"OnPress\": [{\"target\": \"Sink\", \"component\": \"Receiver\", \"operation\": "
                   "\"Stars\",\n\"arg\": \"three\"}]"),
     "bad.json:6: object 'Menu/Thing', component 'Everything', field 'OnPress[0].arg', Receiver.Stars takes an int, "
     "got \"three\""},
    {"binding without its argument",
     WithComponent("Everything",
                   "\"OnPress\": [{\"target\": \"Sink\", \"component\": \"Receiver\", \"operation\": \"Stars\"}]"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'OnPress[0].operation', Receiver.Stars takes "
     "an int; give it as \"arg\""},
    {"binding to a component the target lacks",
     WithComponent("Everything",
                   "\"OnPress\": [{\"target\": \"Menu\", \"component\": \"Receiver\", \"operation\": \"Ping\"}]"),
     "bad.json:5: object 'Menu/Thing', component 'Everything', field 'OnPress[0].component', object 'Menu' has no "
     "Receiver component"},
    {"unknown object key", "{\"objects\": [{\"name\": \"A\",\n \"postion\": [0, 0, 0]}]}",
     "bad.json:2: object 'A', key 'postion', unknown key; an object has: name, tag, layer, active, transform, "
     "components, children"},
    {"bad transform value", "{\"objects\": [{\"name\": \"A\", \"transform\": {\n\"scale\": 2}}]}",
     "bad.json:2: object 'A', key 'transform.scale', expected [x, y, z], got 2"},
    {"ambiguous reference",
     "{\"objects\": [{\"name\": \"Twin\"}, {\"name\": \"Twin\"},\n{\"name\": \"E\", \"components\": [{\"type\": "
     "\"Everything\", \"fields\": {\"Target\": \"Twin\"}}]}]}",
     "bad.json:2: object 'E', component 'Everything', field 'Target', the path 'Twin' names more than one object; "
     "give them different names"},
};

// The parameter is a row index into kBad, so the number at the end of a failing test's name leads
// straight to its row, counted from 0.
class BadSceneTest : public ::testing::TestWithParam<size_t> {};

TEST_P(BadSceneTest, IsRefusedWithOnePreciseMessage) {
  // The body runs once for each row, and the static registry outlives a single run. The size check
  // fills it on the first run in the process and leaves it alone afterwards, so the component
  // names are not registered a second time.
  static ComponentRegistry registry;
  if (registry.Size() == 0) RegisterTestComponents(registry);
  // The loader goes to AssetLoaders and not into the registry, so the size check above does not
  // cover it and this call repeats for each row. The "missing asset" row depends on it: the words
  // "no such file" in its message come from this loader.
  RegisterPictureLoader();
  const auto& c = kBad[GetParam()];
  std::string error;
  // The text is passed in memory, and "bad.json" serves just as the name that opens the messages.
  // Both checks are EXPECT, so a scene that is wrongly accepted still shows what ended up in the
  // error string.
  EXPECT_EQ(PrepareSceneText(registry, c[1], "bad.json", error), nullptr) << c[0];
  // Full equality, not a search for a part, pins the line number, the object path and the wording,
  // and also fails if a second message is appended.
  EXPECT_EQ(error, c[2]) << c[0] << "\n" << c[1];
}

// Range leaves out its end value, so the indexes run from 0 to the last row, and a row added to
// kBad is tested without a change here. std::size needs just the array's type, so it does not
// matter whether the strings have been constructed when the suite is set up.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneTest, ::testing::Range<size_t>(0, std::size(kBad)));

// ValidateSceneFile hands its error back as the return value, with an empty string meaning the
// scene is valid. The registry can stay empty because both paths must fail before a component is
// looked up.
TEST(SceneValidation, ValidateFileNamesAnUnreadableFile) {
  ComponentRegistry registry;
  EXPECT_EQ(ValidateSceneFile(registry, "/nonexistent/X.json"),
            "/nonexistent/X.json: the scene file cannot be read (no such file)");
  // Reading /dev/zero never reaches an end of file, so the kind of file has to be checked before
  // its content is read; a loader that simply read to the end would hang here.
  EXPECT_EQ(ValidateSceneFile(registry, "/dev/zero"), "/dev/zero: the scene file cannot be read (not a regular file)");
}

// With nothing registered, a component in Empty.json would be an unknown type, as in the table
// above. The test therefore also fails when someone adds a component to that scene.
TEST(SceneValidation, TheEmptySceneNeedsNoComponents) {
  ComponentRegistry registry;
  EXPECT_EQ(ValidateSceneFile(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes/Empty.json"), "");
}

}  // namespace
}  // namespace airtime::testing
