/*
 * Renames the children of one object in a scene document by running the real ChildRenaming
 * component on a small copy. The object is found by path, rebuilt as a one-object scene with its
 * children by name only, loaded into a private engine and renamed there. The new names are then
 * written back to the document by position. Errors from the path walk, the loader and the
 * component's log all end up in SceneRenameResult::error, and the caller's document changes only
 * on success.
 */
#include "tools/child_renaming/scene_child_renaming.h"

#include <memory>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "vehicle/scene_behaviours/child_renaming.h"
#include "vehicle/scene_behaviours/register_scene_behaviour_components.h"

namespace airtime {
namespace {

using Json = nlohmann::ordered_json;

// The object at `path` under the scene's root objects, or null with `error` set.
Json* FindObject(Json& scene, const std::string& path, std::string& error) {
  // contains is asked first because operator[] on a JSON object that may be modified would add the
  // missing key to the document.
  Json* level = scene.is_object() && scene.contains("objects") ? &scene["objects"] : nullptr;
  Json* found = nullptr;
  std::stringstream names(path);
  std::string name;
  std::string walked;
  // Takes one name per level: for "Canvas/Grid" it searches the root objects, then Canvas's
  // children. An empty path never enters the loop and is reported after it.
  while (std::getline(names, name, '/')) {
    walked += (walked.empty() ? "" : "/") + name;
    // Cleared at each level, so a match for the parent cannot pass for the child.
    found = nullptr;
    if (level && level->is_array())
      for (Json& object : *level)
        if (object.is_object() && object.value("name", std::string("GameObject")) == name) {
          // The search goes on after a match to catch a second one: with two equal names the path
          // would not say which object is meant. An object without a name counts as "GameObject".
          if (found) {
            error = "two objects at path '" + walked + "'; give them different names";
            return nullptr;
          }
          found = &object;
        }
    if (!found) {
      error = "no object at path '" + walked + "' (paths start at a root object: \"Parent/Child\")";
      return nullptr;
    }
    level = found->contains("children") ? &(*found)["children"] : nullptr;
  }
  if (!found) error = "the object path is empty";
  return found;
}

// Returns the first ChildRenaming entry, or null if the list is absent or is not an array.
const Json* FindRenamingComponent(const Json& object) {
  if (!object.contains("components") || !object["components"].is_array()) return nullptr;
  for (const Json& component : object["components"])
    if (component.is_object() && component.value("type", std::string()) == "ChildRenaming") return &component;
  return nullptr;
}

SceneRenameResult Rename(Json& scene, const std::string& objectPath, const std::string& fileLabel) {
  SceneRenameResult result;
  Json* object = FindObject(scene, objectPath, result.error);
  if (!object) {
    result.error = fileLabel + ": " + result.error;
    return result;
  }
  const Json* component = FindRenamingComponent(*object);
  if (!component) {
    result.error = fileLabel + ": object '" + objectPath +
                   "' has no ChildRenaming component; add one with its Name, _rule and split";
    return result;
  }

  // A one-object scene: the object with its renaming component and its children by name only, so
  // the real loader checks the component's fields and the real component does the renaming.
  Json children = Json::array();
  // Adds one child for each entry, even one that is not an object, so that child i in the small
  // scene is always entry i in the file.
  if (object->contains("children") && (*object)["children"].is_array())
    for (const Json& child : (*object)["children"])
      children.push_back({{"name", child.is_object() ? child.value("name", std::string("GameObject")) : "GameObject"}});
  Json renamingOnly = {{"type", "ChildRenaming"}};
  if (component->contains("fields")) renamingOnly["fields"] = (*component)["fields"];
  const std::string rowName = object->value("name", std::string("GameObject"));
  Json mini = {
      {"objects",
       Json::array({{{"name", rowName}, {"components", Json::array({renamingOnly})}, {"children", children}}})}};

  ComponentRegistry registry;
  RegisterSceneBehaviourComponents(registry);
  // Checks the fields against the registered type. A wrong rule name, for example, ends here with
  // the message in result.error and nothing built.
  std::shared_ptr<PreparedScene> prepared =
      PrepareSceneText(registry, mini.dump(), fileLabel + " (object '" + objectPath + "')", result.error);
  if (!prepared) return result;

  // The component reports its problems through the log, so a sink collects them while the engine
  // runs. It is removed again before the entries are read.
  auto capture = std::make_shared<LogCapture>();
  Log::AddSink(capture);
  Engine engine;
  auto source = std::make_shared<CodeSceneSource>();
  // The lambda holds its own shared pointer, so the prepared scene lives as long as the source may
  // build from it.
  source->Register("Renaming", [prepared](Scene& scene) { InstantiatePreparedScene(*prepared, scene); });
  engine.Scenes().SetSource(source);
  engine.Scenes().SetBuildList({"Renaming"});
  GameObject* row = engine.Scenes().LoadSceneNow("Renaming") ? engine.Find(rowName) : nullptr;
  ChildRenaming* renaming = row ? row->GetComponent<ChildRenaming>() : nullptr;
  if (renaming) renaming->Rename();
  Log::RemoveSink(capture);

  // Any logged error makes the whole call fail, even if some children were renamed in the small
  // scene. Several errors are joined, one to a line.
  for (const LogEntry& entry : capture->Entries())
    if (entry.level == LogLevel::Error)
      result.error += (result.error.empty() ? "" : "\n") + fileLabel + ": object '" + objectPath + "': " + entry.text;
  if (!renaming && result.error.empty()) result.error = fileLabel + ": the object could not be built";
  // Up to this point no name in the caller's document has been changed, so leaving here needs no
  // undo.
  if (!result.Ok()) return result;

  Json& fileChildren = (*object)["children"];
  const auto& built = row->GetTransform().Children();
  // Only the name is replaced; other members of each entry stay as they are. The old name is read
  // first, for the list of changes.
  for (size_t i = 0; i < built.size(); ++i) {
    std::string before = fileChildren[i].value("name", std::string("GameObject"));
    fileChildren[i]["name"] = built[i]->Owner().Name();
    result.renamed.push_back({before, built[i]->Owner().Name()});
  }
  return result;
}

}  // namespace

SceneRenameResult RenameChildrenInScene(Json& scene, const std::string& objectPath, const std::string& fileLabel) {
  // The walk reads names and lists as a scene file should have them; anything else in their place
  // is reported, with the document left as it was.
  Json original = scene;
  // A type error can come halfway through writing the names back. With children [{"name": "A"}, 3]
  // the first is already renamed when the second throws, so the copy made above is put back.
  try {
    return Rename(scene, objectPath, fileLabel);
  } catch (const Json::exception& e) {
    scene = std::move(original);
    SceneRenameResult result;
    result.error = fileLabel + ": not a scene file the renaming can read: " + e.what();
    return result;
  }
}

}  // namespace airtime
