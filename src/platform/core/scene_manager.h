#pragma once
// The build list of scenes and loading by name or index, immediately or asynchronously.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/async_operation.h"

namespace airtime {

class Engine;
class Scene;

// Something a scene can be built from. Prepare may run on a worker thread and must not touch the
// engine; Instantiate runs on the main thread and only creates objects.
struct PreparedScene {
  virtual ~PreparedScene() = default;
};

// The work of preparing one scene; it may run on a worker thread.
using PrepareJob = std::function<std::unique_ptr<PreparedScene>(std::string& error)>;

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Returns nullptr and fills `error` when the scene cannot be built.
  virtual std::unique_ptr<PreparedScene> Prepare(const std::string& sceneName, std::string& error) = 0;
  // Called on the main thread as a load starts, to take what preparing needs from the game's state
  // then; the job it returns may run on a worker thread. By default the job is Prepare.
  virtual PrepareJob StartPrepare(const std::string& sceneName);
  virtual bool Instantiate(PreparedScene& prepared, Scene& into, std::string& error) = 0;
};

// Scenes built by code: tests and tools register a function per scene name.
class CodeSceneSource final : public SceneSource {
 public:
  using Builder = std::function<void(Scene&)>;
  void Register(const std::string& name, Builder builder);
  std::unique_ptr<PreparedScene> Prepare(const std::string& sceneName, std::string& error) override;
  bool Instantiate(PreparedScene& prepared, Scene& into, std::string& error) override;

 private:
  std::vector<std::pair<std::string, Builder>> builders_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetBuildList(std::vector<std::string> sceneNames);
  const std::vector<std::string>& BuildList() const { return buildList_; }
  // -1 when the name is not in the build list.
  int BuildIndexOf(const std::string& name) const;
  void SetSource(std::shared_ptr<SceneSource> source) { source_ = std::move(source); }
  SceneSource* Source() const { return source_.get(); }

  // Replaces the active scene at the end of the current frame. An unknown name is logged and ignored.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Prepares on a worker thread; the switch happens at the end of the first frame after it is ready.
  // Progress runs from 0 to 0.9 while preparing and reaches 1 when the new scene is in place.
  AsyncOperationPtr LoadSceneAsync(const std::string& name);
  AsyncOperationPtr LoadSceneAsync(int buildIndex);
  // Loads a scene now, outside the frame loop (start-up and tests).
  bool LoadSceneNow(const std::string& name);

  Scene& ActiveScene() const { return *active_; }
  Scene& PersistentScene() const { return *persistent_; }
  int ActiveBuildIndex() const;
  const std::string& ActiveName() const;
  bool LoadPending() const { return pending_ != nullptr; }

  // Called by the engine at its scene-switch point.
  void ProcessPendingLoad(bool blockOnWorker);

 private:
  struct PendingLoad;
  bool Switch(const std::string& name, PreparedScene& prepared, std::string& error);
  std::string NameForIndex(int index) const;

  Engine& engine_;
  std::vector<std::string> buildList_;
  std::shared_ptr<SceneSource> source_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<PendingLoad> pending_;
};

}  // namespace airtime
