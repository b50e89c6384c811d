// Bad data from scenes: broken scene files, calls bound to operations that do not exist, and
// numbers from bound calls that point past what the scene has (level, vehicle, store item, star,
// message, loss reason). Each case runs in the real scene, from the real scene files, and must log
// exactly one error that names what was wrong while the game plays on: frames keep running and the
// scene keeps what it had. The components' own tests check what each error says in detail.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/ui/button.h"
#include "platform/scene/json_scene_source.h"
#include "state/game_manager.h"
#include "tests/e2e/fresh_game.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

const std::string kAssets = AIRTIME_ASSET_DIR;
constexpr const char* kBadButton = "BadInputButton";

// Scene files may carry comments.
Json ReadScene(const std::string& name) {
  return Json::parse(testing::ReadFile(kAssets + "/scenes/" + name + ".json"), nullptr, true, true);
}

// The path of the first object carrying a component of `type`, as bindings name their target.
std::string PathOf(const Json& objects, const std::string& type, const std::string& prefix = "") {
  for (const Json& object : objects) {
    std::string path = prefix + object["name"].get<std::string>();
    for (const Json& component : object.value("components", Json::array()))
      if (component["type"] == type) return path;
    if (object.contains("children")) {
      std::string found = PathOf(object["children"], type, path + "/");
      if (!found.empty()) return found;
    }
  }
  return {};
}

// Sets a field on every component of `type` in the scene.
void SetField(Json& objects, const std::string& type, const std::string& field, const Json& value) {
  for (Json& object : objects) {
    if (object.contains("components"))
      for (Json& component : object["components"])
        if (component["type"] == type) component["fields"][field] = value;
    if (object.contains("children")) SetField(object["children"], type, field, value);
  }
}

// A button whose click runs `calls`, the way the scene's own buttons are written.
Json Button(Json calls) {
  return {{"name", kBadButton}, {"components", {{{"type", "Button"}, {"fields", {{"onClick", std::move(calls)}}}}}}};
}

Json Call(const Json& scene, const std::string& component, const std::string& operation, Json arg) {
  Json call = {{"target", PathOf(scene["objects"], component)}, {"component", component}, {"operation", operation}};
  if (!arg.is_null()) call["arg"] = std::move(arg);
  return call;
}

// One bad input: the scene it comes with (a copy of the real file changed by `edit`, or the text
// `brokenFile`), whether that scene is loaded from the running main menu or is running already and
// a button bound to bad calls is pressed, the scene that must be running after it, and a word the
// one error must contain.
struct BadInput {
  const char* name;
  const char* scene;
  std::function<void(Json& scene)> edit;
  const char* brokenFile;
  bool loadFromMenu;
  const char* expectedScene;
  const char* errorMentions;
};

void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

// Presses the added button, if the case has one.
constexpr auto kPress = [](Json& scene, Json calls) { scene["objects"].push_back(Button(std::move(calls))); };

// Children nested 16,000 deep (about 400 KB): enough to exhaust the stack of a recursive reader.
const char* DeepScene() {
  static const std::string text = [] {
    constexpr int kDepth = 16000;
    std::string t = R"({"objects": [)";
    for (int i = 0; i < kDepth; ++i) t += R"({"name": "A", "children": [)";
    for (int i = 0; i < kDepth; ++i) t += "]}";
    return t + "]}";
  }();
  return text.c_str();
}

std::vector<BadInput> Cases() {
  return {
      // Broken scene files, loaded from the running main menu.
      {"SceneNotJson", "Broken", nullptr, R"({"objects": [ {"name": "A", )", true, "MainMenu", "Broken"},
      {"SceneEmptyFile", "Broken", nullptr, "", true, "MainMenu", "Broken"},
      {"SceneUnknownComponent", "Broken", nullptr,
       R"({"objects": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]})", true, "MainMenu",
       "NoSuchComponent"},
      {"SceneFieldOfWrongType", "Broken", nullptr,
       R"({"objects": [{"name": "A", "components": [{"type": "Quon_MainMenu", "fields": {"NextScene": 42}}]}]})", true,
       "MainMenu", "NextScene"},
      {"SceneBindingToMissingOperation", "Broken", nullptr,
       R"({"objects": [{"name": "A", "components": [{"type": "Quon_MainMenu"},
           {"type": "Button", "fields": {"onClick": [{"target": "A", "component": "Quon_MainMenu", "operation": "NoSuchOperation"}]}}]}]})",
       true, "MainMenu", "NoSuchOperation"},
      {"SceneBindingToMissingObject", "Broken", nullptr,
       R"({"objects": [{"name": "A", "components": [
           {"type": "Button", "fields": {"onClick": [{"target": "Nowhere", "component": "Quon_MainMenu", "operation": "PlayBtn"}]}}]}]})",
       true, "MainMenu", "Nowhere"},
      {"SceneBindingArgumentOfWrongType", "Broken", nullptr,
       R"({"objects": [{"name": "A", "components": [{"type": "Quon_StoreManager"},
           {"type": "Button", "fields": {"onClick": [{"target": "A", "component": "Quon_StoreManager", "operation": "PurchaseVirtualItem", "arg": "ten"}]}}]}]})",
       true, "MainMenu", "PurchaseVirtualItem"},
      {"SceneNestedTooDeep", "Broken", nullptr, DeepScene(), true, "MainMenu", "nesting deeper"},
      {"SceneNotInTheBuildList", "Nowhere", nullptr, nullptr, true, "MainMenu", "Nowhere"},
      // Numbers from bound calls in the real scenes.
      {"StoreItemPastTheEnd", "MainMenu",
       [](Json& s) { kPress(s, {Call(s, "Quon_StoreManager", "PurchaseVirtualItem", 99)}); }, nullptr, false,
       "MainMenu", "99"},
      {"StoreItemNegative", "MainMenu",
       [](Json& s) { kPress(s, {Call(s, "Quon_StoreManager", "PurchaseVirtualItem", -1)}); }, nullptr, false,
       "MainMenu", "-1"},
      {"StarZero", "MainMenu", [](Json& s) { kPress(s, {Call(s, "RateUs", "OnclickStars", 0)}); }, nullptr, false,
       "MainMenu", "star 0"},
      {"StarPastTheEnd", "MainMenu", [](Json& s) { kPress(s, {Call(s, "RateUs", "OnclickStars", 9)}); }, nullptr, false,
       "MainMenu", "star 9"},
      {"LevelPastTheEnd", "LevelSelection",
       [](Json& s) { kPress(s, {Call(s, "Quon_LevelSelection", "PlayLevel", 99)}); }, nullptr, false, "MainMenu",
       "Level 99 does not exist"},
      {"LevelZero", "LevelSelection", [](Json& s) { kPress(s, {Call(s, "Quon_LevelSelection", "PlayLevel", 0)}); },
       nullptr, false, "MainMenu", "Level 0 does not exist"},
      {"VehiclePastTheEnd", "LevelSelection",
       [](Json& s) {
         kPress(s, {Call(s, "Quon_LevelSelection", "SelectionModeNew", 7),
                    Call(s, "Quon_LevelSelection", "PlayLevel", 1)});
       },
       nullptr, false, "GamePlay", "7"},
      {"VehicleSelectionWithoutVehicles", "PlayerSelection",
       [](Json& s) { SetField(s["objects"], "Quon_PlayerSelection", "Players", Json::array()); }, nullptr, true,
       "PlayerSelection", "index 0 of 0"},
      {"MessagePastTheEnd", "GamePlay", [](Json& s) { kPress(s, {Call(s, "GameTutorial", "ShowInstruction", 40)}); },
       nullptr, false, "GamePlay", "40"},
      {"LossReasonPastTheEnd", "GamePlay",
       [](Json& s) {
         s["objects"].push_back({{"name", "Reports"}, {"components", {{{"type", "QuonDemo"}}}}});
         kPress(s, {Call(s, "QuonDemo", "GameLoose", 12)});
       },
       nullptr, false, "GamePlay", "12"},
      {"SwitchToMissingVehicle", "GamePlay",
       [](Json& s) {
         s["objects"].push_back({{"name", "Reports"}, {"components", {{{"type", "QuonDemo"}}}}});
         kPress(s, {Call(s, "QuonDemo", "SwitchPlayer", 9)});
       },
       nullptr, false, "GamePlay", "9"},
  };
}

class BadSceneInput : public ::testing::TestWithParam<BadInput> {
 protected:
  BadSceneInput() {
    // The real scenes beside the case's changed copy, under the real names.
    for (const auto& entry : fs::directory_iterator(kAssets + "/scenes"))
      fs::create_symlink(entry.path(), sceneDir.Path() / entry.path().filename());
    RegisterGameTypes(registry, kAssets);
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, sceneDir.Path().string()));
    engine->Scenes().SetBuildList({"MainMenu", "LevelSelection", "PlayerSelection", "GamePlay", "Broken"});
  }
  ~BadSceneInput() override {
    testing::FreshGame::Finish(*engine);
    engine.reset();
  }

  void WriteScene(const std::string& name, const std::string& text) {
    fs::remove(sceneDir.Path() / (name + ".json"));
    testing::WriteFile((sceneDir.Path() / (name + ".json")).string(), text);
  }

  testing::FreshGame fresh;  // before the engine, gone after it
  testing::TempDir sceneDir;
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
};

TEST_P(BadSceneInput, LogsOneErrorAndPlaysOn) {
  const BadInput& input = GetParam();
  if (input.edit) {
    Json scene = ReadScene(input.scene);
    input.edit(scene);
    WriteScene(input.scene, scene.dump(1));
  }
  if (input.brokenFile) WriteScene(input.scene, input.brokenFile);
  GameManager& game = GameManager::Instance();
  game.CurrentLevel = 1;
  game.CurrentMode = 1;
  game.SessionStatus = 1;
  const std::string running = input.loadFromMenu ? "MainMenu" : input.scene;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(running));
  engine->RunFrames(30);  // started and settled: what the scene logs on its own is not the case's
  const size_t objectsBefore = engine->ObjectCount();

  ScopedLogCapture log;
  if (input.loadFromMenu) {
    engine->Scenes().LoadScene(input.scene);
  } else {
    GameObject* button = engine->Find(kBadButton);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetComponent<airtime::Button>()->Press());
  }
  const int64_t frameBefore = Time::FrameCount();
  for (int i = 0; i < 60 * 5 && engine->Scenes().ActiveName() != input.expectedScene; ++i) engine->RunFrame();
  engine->RunFrames(60 * 2);

  // The level's start-up trace ("Player->N SetPlayerPosition", logged as an error on every start)
  // is the game's own, not an answer to the bad input.
  std::vector<std::string> errors;
  for (const LogEntry& entry : log->Entries())
    if (entry.level == LogLevel::Error && entry.text.find(" SetPlayerPosition") == std::string::npos)
      errors.push_back(entry.text);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(input.errorMentions), std::string::npos) << errors[0];
  EXPECT_EQ(engine->Scenes().ActiveName(), input.expectedScene);
  EXPECT_GE(Time::FrameCount() - frameBefore, 60 * 2) << "frames stopped";
  if (engine->Scenes().ActiveName() == running) {
    EXPECT_GE(engine->ObjectCount(), objectsBefore) << "the running scene lost objects";
  }
  std::printf("%s: %s\n", input.name, errors[0].c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSceneInput, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airtime
