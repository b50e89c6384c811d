/*
 * Loads scenes in two stages: a source prepares the data, perhaps on a worker thread, and
 * ProcessPendingLoad later builds the objects and swaps the scene in. At most one load is pending,
 * held in a PendingLoad together with its worker, result and error. The plain and the asynchronous
 * load differ in where the preparing happens and in whether an operation reports progress. Switch
 * builds the new scene beside the active one and destroys the old one only after the build has
 * succeeded.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/threads.h"

namespace airtime {

namespace {
struct CodePrepared final : PreparedScene {
  CodeSceneSource::Builder builder;
};
}  // namespace

PrepareJob SceneSource::StartPrepare(const std::string& sceneName) {
  // The job keeps a pointer to the source, so the source has to outlive it. The name is copied
  // because the job may run after the caller's string is gone.
  return [this, sceneName](std::string& error) { return Prepare(sceneName, error); };
}

void CodeSceneSource::Register(const std::string& name, Builder builder) {
  builders_.emplace_back(name, std::move(builder));
}

std::unique_ptr<PreparedScene> CodeSceneSource::Prepare(const std::string& sceneName, std::string& error) {
  // The first match wins, so registering a name a second time does not replace the earlier
  // builder.
  for (auto& [name, builder] : builders_) {
    if (name != sceneName) continue;
    auto prepared = std::make_unique<CodePrepared>();
    prepared->builder = builder;
    return prepared;
  }
  error = "no scene is registered under the name '" + sceneName + "'";
  return nullptr;
}

bool CodeSceneSource::Instantiate(PreparedScene& prepared, Scene& into, std::string&) {
  // The cast relies on the prepared scene having come from this source's own Prepare. A builder
  // has no way to report failure, so the result is true.
  static_cast<CodePrepared&>(prepared).builder(into);
  return true;
}

// The worker writes prepared and error, and then sets ready. The main thread reads those two only
// after joining the worker, or when the preparing ran on its own thread.
struct SceneManager::PendingLoad {
  std::string name;
  AsyncOperationPtr operation;  // null for a plain LoadScene
  std::unique_ptr<PreparedScene> prepared;
  std::string error;
  std::thread worker;
  std::atomic<bool> ready{false};
  int64_t requestedFrame = 0;

  ~PendingLoad() {
    // Destroying a std::thread that is still joinable ends the program, and the worker also writes
    // into this object. Dropping a pending load therefore blocks until its preparing is finished.
    if (worker.joinable()) worker.join();
  }
};

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "Untitled", -1)),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
  // Waits for a running worker first, while the source it may be using still exists.
  pending_.reset();
  // Destroy through the engine so components see OnDisable / OnDestroy and systems drop their state.
  engine_.DestroyAllIn(*active_);
  engine_.DestroyAllIn(*persistent_);
}

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) { buildList_ = std::move(sceneNames); }

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::string SceneManager::NameForIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) return {};
  return buildList_[static_cast<size_t>(index)];
}

int SceneManager::ActiveBuildIndex() const { return active_->BuildIndex(); }
const std::string& SceneManager::ActiveName() const { return active_->Name(); }

bool SceneManager::LoadScene(const std::string& name) {
  if (BuildIndexOf(name) < 0 || !source_) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
    return false;
  }
  // A newer request replaces one that has not been switched in yet.
  pending_ = std::make_unique<PendingLoad>();
  pending_->name = name;
  // Prepared at once on the calling thread. A failure here still returns true; it is logged when
  // the pending load is processed.
  pending_->prepared = source_->StartPrepare(name)(pending_->error);
  pending_->ready = true;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  std::string name = NameForIndex(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
               std::to_string(buildList_.size()) + " scenes");
    return false;
  }
  return LoadScene(name);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
  if (BuildIndexOf(name) < 0 || !source_) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  pending_ = std::make_unique<PendingLoad>();
  PendingLoad* load = pending_.get();
  load->name = name;
  load->operation = operation;
  load->requestedFrame = engine_.Clock().frameCount;
  // StartPrepare runs here on the calling thread while the lambda is built, and only the job it
  // returns moves to the worker. The lambda shares ownership of the operation, but load is a plain
  // pointer that stays valid because PendingLoad joins its worker.
  auto prepare = [load, job = source_->StartPrepare(name), operation] {
    load->prepared = job(load->error);
    operation->SetProgress(0.9f);
    // Set last, so that whoever sees ready also sees the finished result and error.
    load->ready = true;
  };
  if constexpr (kThreadsAvailable)
    load->worker = std::thread(prepare);
  else
    prepare();  // no threads: the scene is read now and shown when the frame's load step comes
  return operation;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
  std::string name = NameForIndex(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
               std::to_string(buildList_.size()) + " scenes");
    return nullptr;
  }
  return LoadSceneAsync(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  if (!LoadScene(name)) return false;
  // Works outside the frame loop because a plain load has no operation and so skips the frame
  // check.
  ProcessPendingLoad(true);
  return ActiveName() == name;
}

void SceneManager::ProcessPendingLoad(bool blockOnWorker) {
  if (!pending_) return;
  PendingLoad& load = *pending_;
  if (load.operation) {
    // An asynchronous load never completes in the frame that asked for it, so a caller can see it in progress.
    if (load.requestedFrame == engine_.Clock().frameCount) return;
    if (!load.ready && !blockOnWorker) return;
    // The join returns quickly once ready is set; with blockOnWorker it waits out the rest of the
    // preparing.
    if (load.worker.joinable()) load.worker.join();
  }
  // Taken out before the switch, so that a load requested by code running during the switch gets
  // its own pending slot and is not lost when this one ends.
  std::unique_ptr<PendingLoad> taken = std::move(pending_);
  // Without prepared data Switch is not called, and the error from Prepare is the one logged.
  bool ok = taken->prepared && Switch(taken->name, *taken->prepared, taken->error);
  if (!ok) Log::Error("Scene '" + taken->name + "' couldn't be loaded: " + taken->error);
  if (taken->operation) taken->operation->Complete(ok);
}

bool SceneManager::Switch(const std::string& name, PreparedScene& prepared, std::string& error) {
  auto next = std::make_unique<Scene>(engine_, name, BuildIndexOf(name));
  engine_.BeginSceneBuild();
  bool ok = source_->Instantiate(prepared, *next, error);
  if (!ok) {
    // Nothing of a half-built scene is kept; the current scene goes on.
    engine_.AbandonSceneBuild();
    engine_.DestroyAllIn(*next);
    return false;
  }
  // From here the load can no longer fail. The old objects are destroyed while their scene is
  // still the active one, and after the swap next owns the old scene until this function returns.
  engine_.DestroyAllIn(*active_);
  std::swap(active_, next);
  engine_.EndSceneBuild(*active_);
  // Systems are told last, when the new scene is active and its build has been ended.
  for (auto& s : engine_.Systems()) s->OnSceneSwitched(*active_);
#if defined(__GLIBC__)
  // The old scene and the parsed file are gone: hand their freed pages back instead of carrying
  // them as resident memory for the whole of the next scene.
  malloc_trim(0);
#endif
  return true;
}

}  // namespace airtime
