#pragma once
// Scenes built from JSON files (assets/scenes/<Name>.json; the format is written up in
// docs/scene-files.md). Prepare reads, parses and validates the whole file, references and bindings
// included, and loads the assets it names, touching no engine state, so it can run on a worker
// thread. Instantiate then only creates objects and sets values and cannot fail halfway.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_manager.h"
#include "platform/scene/component_registry.h"

namespace airtime {

class Scene;

class JsonSceneSource final : public SceneSource {
 public:
  // Scene `Name` is read from `<sceneDir>/<Name>.json`. The registry must outlive the source.
  JsonSceneSource(const ComponentRegistry& registry, std::string sceneDir);

  std::unique_ptr<PreparedScene> Prepare(const std::string& sceneName, std::string& error) override;
  // Prepare, leaving out what the registry's load trims choose now (see LoadTrim).
  PrepareJob StartPrepare(const std::string& sceneName) override;
  bool Instantiate(PreparedScene& prepared, Scene& into, std::string& error) override;

  std::string PathOf(const std::string& sceneName) const;

 private:
  const ComponentRegistry& registry_;
  std::string sceneDir_;
};

// Parses and validates scene text. `fileLabel` names the file in messages. nullptr and `error` set
// (one message: file, line where known, object path, component, field, what was expected) when bad.
// `trims` (from ChooseLoadTrims, one per registered LoadTrim) leaves subtrees out; empty: all of it.
std::unique_ptr<PreparedScene> PrepareSceneText(const ComponentRegistry& registry, std::string_view text,
                                                const std::string& fileLabel, std::string& error,
                                                const std::vector<int>& trims = {});
// Reads and validates a scene file.
std::unique_ptr<PreparedScene> PrepareSceneFile(const ComponentRegistry& registry, const std::string& path,
                                                std::string& error, const std::vector<int>& trims = {});
// Creates the prepared objects in `into` (on the main thread). The caller wraps it in
// Engine::BeginSceneBuild / EndSceneBuild so components wake once everything is set.
void InstantiatePreparedScene(const PreparedScene& prepared, Scene& into);
// Number of objects a prepared scene will create.
size_t PreparedObjectCount(const PreparedScene& prepared);

// Checks a scene file without an engine: "" when it is good, else the message.
std::string ValidateSceneFile(const ComponentRegistry& registry, const std::string& path);

// Reads a build list file: a JSON array of scene names, in build order. Empty with `error` set when bad.
std::vector<std::string> ReadBuildList(const std::string& path, std::string& error);

}  // namespace airtime
