#pragma once
// The engine: owns the clocks, the scenes, the routine and call schedulers, the main-thread
// dispatcher and the subsystems (physics, presentation), and runs frames.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/dispatcher.h"
#include "platform/core/engine_system.h"
#include "platform/core/invoke_scheduler.h"
#include "platform/core/routine_runner.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace airtime {

class Component;
class GameObject;

struct EngineOptions {
  bool headless = true;
  // False when nothing this engine runs is ever drawn or heard (the game's headless runs): work
  // done only for the picture or the sound (the chase camera's view rays, wheel models, and the
  // frame hooks of Component::PresentationOnly components) is then skipped. Tests that check that
  // work keep the default.
  bool presents = true;
  float frameStep = 1.0f / 60.0f;  // headless frame length, in unscaled seconds
  float fixedStep = 1.0f / 60.0f;  // physics step, in game seconds
  int maxFixedStepsPerFrame = 8;   // catch-up cap; the rest of a long frame's debt is dropped
  // Fixed unless the caller sets one, so tests and benchmarks that build an engine draw the same
  // numbers in every run; the game sets an entropy seed, or the one given with --seed.
  uint64_t randomSeed = 0x41495254ull;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running now. Only one engine exists at a time.
  static Engine& Current();
  static Engine* CurrentOrNull();

  const EngineOptions& Options() const { return options_; }
  bool Headless() const { return options_.headless; }
  bool Presents() const { return options_.presents; }
  TimeState& Clock() { return time_; }
  SceneManager& Scenes() { return *scenes_; }
  RoutineRunner& Routines() { return routines_; }
  InvokeScheduler& Invokes() { return invokes_; }
  MainThreadDispatcher& Dispatcher() { return dispatcher_; }

  // Runs one frame of `unscaledDelta` real seconds. The order, once and for all:
  //   1. clocks advance (scaled by the time scale, clipped to maximumDeltaTime); systems BeginFrame
  //      (input); the main-thread dispatcher is drained (SDK completions)
  //   2. Start for every enabled component that has not started yet
  //   3. fixed steps, while the scaled accumulator holds a whole step (at most maxFixedStepsPerFrame):
  //      FixedUpdate on components, systems FixedStep (physics), systems AfterFixedStep (contacts)
  //   4. Start again, for components created during the fixed steps
  //   5. Update on components
  //   6. delayed and repeating calls that are due (game time)
  //   7. routines: next-frame, game-time, real-time and operation waits that are due
  //   8. LateUpdate on components; systems AfterLateUpdate
  //   9. deferred destruction (OnDisable, OnDestroy, then the objects go)
  //  10. a requested scene switch: old scene destroyed (kept objects survive), new one built and awoken
  //  11. systems Render
  //  12. routines waiting for the end of the frame
  // Time scale 0 stops game time, so steps 3, 6 and game-time waits in 7 do nothing.
  void RunFrame(double unscaledDelta);
  void RunFrame() { RunFrame(options_.frameStep); }
  void RunFrames(int count);
  // Runs headless frames until `seconds` of unscaled time have passed.
  void RunFor(double seconds);

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  template <typename T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    for (auto& list : systemPoints_) list.push_back(raw);
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return systems_; }

  // Lookups across the active and the kept scene; inactive objects are not found.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  template <typename T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (c && c->IsActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && c->IsActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  void DontDestroyOnLoad(GameObject* object);

  size_t ObjectCount() const;
  size_t ComponentCount() const;

  // Lifecycle plumbing used by GameObject and Component.
  void OnComponentAttached(Component& component);
  void OnActivated(Component& component);
  void OnDeactivated(Component& component);
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  // While a scene is being built its components are not awoken; EndSceneBuild wakes them in order.
  void BeginSceneBuild() { ++buildDepth_; }
  void EndSceneBuild(Scene& scene);
  void AbandonSceneBuild() { --buildDepth_; }
  void DestroyNow() { ProcessDestruction(); }  // runs the deferred destruction immediately (scene unload)
  void DestroyAllIn(Scene& scene);

 private:
  // Runs one per-frame hook on every started, active component that uses it, in creation order.
  // One out-of-line walk serves the three hooks, so the frame runs one copy of its code.
  void RunHook(int hook);
  void RefreshHookLists();
  void ListForHooks(Component& component);
  // Calls visit(object) for each active object with the tag, active scene first, until it returns false.
  template <typename Visit>
  void ForEachWithTag(std::string_view tag, Visit visit) const;
  static uint8_t HookBit(int hook);
  static bool Runnable(const Component& component, int hook);
  void StartPending();
  void RunFixedSteps();
  // Calls `call` on each system that uses frame point `point`, in the order they were added.
  template <typename Call>
  void RunSystems(EngineSystem::FramePoint point, Call call);
  // Inline: nearly every frame nothing was asked to go.
  void ProcessDestruction() {
    if (!destroyObjects_.empty() || !destroyComponents_.empty()) DestroyRequested();
  }
  void DestroyRequested();
  void Wake(Component& component);

  EngineOptions options_;
  TimeState time_;
  double fixedAccumulator_ = 0;
  RoutineRunner routines_;
  InvokeScheduler invokes_;
  MainThreadDispatcher dispatcher_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // Per frame point, the systems that use it (all of them until a base version says otherwise).
  std::vector<EngineSystem*> systemPoints_[EngineSystem::kFramePoints];
  std::vector<Component*> components_;  // every live component, in creation order; null after destruction
  // Per hook (fixed update, update, late update): the started, active components that use it, in
  // creation order. One joins when it starts or is activated or enabled; one leaves after a walk
  // that found it inactive or not using the hook; destruction rebuilds them from components_.
  // The pieces of the courses not being played never start, so they stay out.
  std::vector<Component*> hookLists_[3];
  bool hookListsDirty_ = true;
  int walkingHook_ = -1;  // the hook whose list is being walked, and where the walk is
  size_t walkIndex_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  bool startCandidates_ = false;  // something was activated or enabled since the last start pass
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int buildDepth_ = 0;
  bool quitRequested_ = false;
};

}  // namespace airtime
