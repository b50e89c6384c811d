#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace airtime {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineOptions options) : options_(options) {
  assert(!gCurrent && "only one engine at a time");
  gCurrent = this;
  time_.fixedDeltaTime = options_.fixedStep;
  Time::Bind(&time_);
  MainThread::Bind(&dispatcher_);
  Random::Seed(options_.randomSeed);
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  routines_.StopEverything();
  // Scenes go first, while the systems they registered bodies and widgets with still exist.
  scenes_.reset();
  systems_.clear();
  MainThread::Bind(nullptr);
  Time::Bind(nullptr);
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

Engine* Engine::CurrentOrNull() { return gCurrent; }

uint8_t Engine::HookBit(int hook) {
  constexpr uint8_t bits[3] = {Component::kNoFixedUpdate, Component::kNoUpdate, Component::kNoLateUpdate};
  return bits[hook];
}

bool Engine::Runnable(const Component& c, int hook) {
  return !(c.unusedHooks_ & HookBit(hook)) && c.started_ && GameObject::ActiveAndEnabled(c);
}

void Engine::RefreshHookLists() {
  if (!hookListsDirty_) return;
  for (int h = 0; h < 3; ++h) {
    hookLists_[h].clear();
    for (Component* c : components_) {
      c->listedHooks_ &= static_cast<uint8_t>(~HookBit(h));
      if (!Runnable(*c, h)) continue;
      hookLists_[h].push_back(c);
      c->listedHooks_ |= HookBit(h);
    }
  }
  hookListsDirty_ = false;
}

void Engine::ListForHooks(Component& c) {
  if (hookListsDirty_) return;  // the rebuild before the next walk takes it in
  for (int h = 0; h < 3; ++h) {
    if ((c.listedHooks_ & HookBit(h)) || !Runnable(c, h)) continue;
    std::vector<Component*>& list = hookLists_[h];
    auto at = std::upper_bound(list.begin(), list.end(), c.order_,
                               [](uint64_t order, const Component* x) { return order < x->order_; });
    const size_t index = static_cast<size_t>(at - list.begin());
    list.insert(at, &c);
    c.listedHooks_ |= HookBit(h);
    // Inserted behind the walk: the walk keeps its place, so what runs is what a walk over every
    // component in creation order, checking each one's state as it comes, would run.
    if (h == walkingHook_ && index <= walkIndex_) ++walkIndex_;
  }
}

void Engine::RunHook(int hook) {
  RefreshHookLists();
  // Components created meanwhile have not started, so they are passed over this frame; components
  // started, activated or enabled meanwhile are put in the list in creation order (ListForHooks).
  // Destruction waits for the end of the frame, so every pointer stays valid.
  std::vector<Component*>& list = hookLists_[hook];
  bool idle = false;  // the walk met one that is inactive or turned out not to use the hook
  Component::hookSkipped_ = false;
  walkingHook_ = hook;
  for (walkIndex_ = 0; walkIndex_ < list.size(); ++walkIndex_) {
    Component* c = list[walkIndex_];
    if (!c->started_ || !GameObject::ActiveAndEnabled(*c)) {
      idle = true;
      continue;
    }
    // Plain virtual calls: a member pointer would be decoded on every call.
    if (hook == 0)
      c->FixedUpdate();
    else if (hook == 1)
      c->Update();
    else
      c->LateUpdate();
  }
  walkingHook_ = -1;
  // Those that turned out not to use the hook (the base version says so), or were deactivated,
  // leave until they come back. One deactivated after its turn in this walk is met, and leaves, in
  // the next.
  if (!idle && !Component::hookSkipped_) return;
  const uint8_t bit = HookBit(hook);
  std::erase_if(list, [hook, bit](Component* c) {
    if (Runnable(*c, hook)) return false;
    c->listedHooks_ &= static_cast<uint8_t>(~bit);
    return true;
  });
}

template <typename Call>
void Engine::RunSystems(EngineSystem::FramePoint point, Call call) {
  std::vector<EngineSystem*>& list = systemPoints_[point];
  EngineSystem::unusedMet_ = false;
  for (EngineSystem* s : list) call(*s);
  if (!EngineSystem::unusedMet_) return;
  const auto bit = static_cast<uint8_t>(1u << point);
  std::erase_if(list, [bit](const EngineSystem* s) { return (s->unused_ & bit) != 0; });
}

void Engine::RunFrame(double unscaledDelta) {
  // 1. clocks, input, dispatcher
  float real = static_cast<float>(std::min<double>(unscaledDelta, time_.maximumDeltaTime));
  time_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  time_.realTime += unscaledDelta;
  time_.deltaTime = real * time_.timeScale;
  time_.gameTime += time_.deltaTime;
  ++time_.frameCount;
  routines_.BeginFrame();
  RunSystems(EngineSystem::kBeginFrame, [](EngineSystem& s) { s.BeginFrame(); });
  dispatcher_.Drain();

  StartPending();   // 2
  RunFixedSteps();  // 3
  StartPending();   // 4

  RunHook(1);                                                 // 5
  invokes_.RunDue(time_.gameTime);                            // 6
  routines_.ResumeFramePass(time_.gameTime, time_.realTime);  // 7
  RunHook(2);                                                 // 8
  RunSystems(EngineSystem::kAfterLateUpdate, [](EngineSystem& s) { s.AfterLateUpdate(); });

  ProcessDestruction();                                                    // 9
  scenes_->ProcessPendingLoad(options_.headless);                          // 10
  RunSystems(EngineSystem::kRender, [](EngineSystem& s) { s.Render(); });  // 11
  routines_.ResumeEndOfFramePass();                                        // 12
  ProcessDestruction();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Engine::RunFor(double seconds) {
  double end = time_.realTime + seconds - 1e-9;
  while (time_.realTime < end && !quitRequested_) RunFrame();
}

void Engine::RunFixedSteps() {
  if (time_.timeScale <= 0) return;
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  // A small tolerance so that a frame of exactly one step always runs one step despite float sums.
  while (fixedAccumulator_ + 1e-6 >= step) {
    if (steps == options_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // drop the debt rather than spiral
      break;
    }
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    RunHook(0);
    RunSystems(EngineSystem::kFixedStep, [this](EngineSystem& s) { s.FixedStep(time_.fixedDeltaTime); });
    time_.inFixedStep = false;
    RunSystems(EngineSystem::kAfterFixedStep, [](EngineSystem& s) { s.AfterFixedStep(); });
    ++steps;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::StartPending() {
  // Only an activation, an enable or a new component can make a pending component startable.
  if (pendingStart_.empty() || !startCandidates_) return;
  startCandidates_ = false;
  // Start may create components that need starting too; they are handled in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
    ListForHooks(*c);
  }
  // Components not yet active stay pending until they are.
  std::erase_if(pendingStart_, [](const Ref<Component>& r) {
    Component* c = r.Get();
    return !c || c->started_;
  });
}

void Engine::OnComponentAttached(Component& component) {
  component.order_ = nextOrder_++;
  components_.push_back(&component);  // not started yet, so in no hook list
  if (buildDepth_ > 0) return;        // the scene build wakes everything once all fields are set
  if (component.owner_->ActiveInHierarchy()) OnActivated(component);
}

void Engine::Wake(Component& c) {
  if (c.awakened_) return;
  c.awakened_ = true;
  GameObject::NoteActivityChange();
  if (!options_.presents && c.PresentationOnly()) c.SkipFrameHooks();
  pendingStart_.push_back(Ref<Component>(&c));
  c.Awake();
}

void Engine::OnActivated(Component& c) {
  if (buildDepth_ > 0 || c.destroying_) return;
  startCandidates_ = true;
  Wake(c);
  if (c.enabled_ && !c.enabledCalled_ && c.owner_->ActiveInHierarchy() && !c.destroying_) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
  if (c.started_) ListForHooks(c);
}

void Engine::OnDeactivated(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  // A deactivated object's routines end, as its behaviour stops.
  if (!c.owner_->ActiveInHierarchy()) routines_.StopAll(c);
  c.OnDisable();
}

void Engine::EndSceneBuild(Scene& scene) {
  assert(buildDepth_ > 0);
  GameObject::NoteActivityChange();
  if (--buildDepth_ > 0) return;
  // Awake for every object of the scene first, then OnEnable, in creation order.
  std::vector<Ref<Component>> built;
  for (auto& o : scene.Objects())
    for (auto& c : o->Components()) built.push_back(Ref<Component>(c.get()));
  for (auto& r : built)
    if (Component* c = r.Get(); c && c->owner_->ActiveInHierarchy()) OnActivated(*c);
}

void Engine::RequestDestroy(GameObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  GameObject::NoteActivityChange();
  destroyObjects_.push_back(Ref<GameObject>(&object));
  for (Transform* child : object.GetTransform().Children()) RequestDestroy(child->Owner());
}

void Engine::RequestDestroy(Component& component) {
  if (component.destroying_) return;
  destroyComponents_.push_back(Ref<Component>(&component));
}

void Engine::DestroyRequested() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components = std::move(destroyComponents_);
    std::vector<Ref<GameObject>> objects = std::move(destroyObjects_);
    destroyComponents_.clear();
    destroyObjects_.clear();

    auto finish = [&](Component& c) {
      if (c.destroying_) return;
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
      }
      c.destroying_ = true;
      GameObject::NoteActivityChange();
      routines_.StopAll(c);
      invokes_.Cancel(c);
      if (c.awakened_) c.OnDestroy();
    };

    for (auto& r : components) {
      Component* c = r.Get();
      if (!c) continue;
      finish(*c);
      GameObject& owner = *c->owner_;
      std::erase(components_, c);
      hookListsDirty_ = true;
      std::erase_if(owner.components_, [&](auto& p) { return p.get() == c; });
    }
    for (auto& r : objects) {
      GameObject* o = r.Get();
      if (!o) continue;
      for (size_t i = 0; i < o->components_.size(); ++i) finish(*o->components_[i]);
    }
    // Unlist the components, then free objects; a parent takes its already-marked children with it.
    std::vector<Component*> dying;
    for (auto& r : objects)
      if (GameObject* o = r.Get())
        for (auto& c : o->components_) dying.push_back(c.get());
    if (!dying.empty()) {
      std::sort(dying.begin(), dying.end());
      std::erase_if(components_, [&](Component* c) { return std::binary_search(dying.begin(), dying.end(), c); });
      hookListsDirty_ = true;
    }
    std::vector<Scene*> touched;
    for (auto& r : objects) {
      GameObject* o = r.Get();
      if (!o) continue;
      o->dead_ = true;
      if (std::find(touched.begin(), touched.end(), o->scene_) == touched.end()) touched.push_back(o->scene_);
    }
    // One sweep per scene; the objects' destructors detach their transforms.
    for (Scene* scene : touched) scene->SweepDead();
    GameObject::NoteActivityChange();  // handles to what went now read empty
  }
}

void Engine::DestroyAllIn(Scene& scene) {
  for (auto& o : scene.Objects()) RequestDestroy(*o);
  ProcessDestruction();
}

template <typename Visit>
void Engine::ForEachWithTag(std::string_view tag, Visit visit) const {
  for (Scene* s : {&scenes_->ActiveScene(), &scenes_->PersistentScene()}) {
    auto found = [&](GameObject* o) { return !o->IsDestroying() && o->ActiveInHierarchy() && o->CompareTag(tag); };
    if (tag == kUntagged) {
      for (auto& o : s->Objects())
        if (found(o.get()) && !visit(o.get())) return;
    } else {
      for (GameObject* o : s->TaggedObjects())
        if (found(o) && !visit(o)) return;
    }
  }
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* first = nullptr;
  ForEachWithTag(tag, [&](GameObject* o) {
    first = o;
    return false;
  });
  return first;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachWithTag(tag, [&](GameObject* o) {
    out.push_back(o);
    return true;
  });
  return out;
}

GameObject* Engine::Find(std::string_view name) const {
  for (Scene* s : {&scenes_->ActiveScene(), &scenes_->PersistentScene()})
    for (auto& o : s->Objects())
      if (!o->IsDestroying() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
  return nullptr;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->GetTransform().Root();
  if (&root->Owner() != object) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->Path() + "'");
    return;
  }
  Scene& persistent = scenes_->PersistentScene();
  if (object->scene_ == &persistent) return;
  // Move the whole subtree, so its objects are found in and owned by the kept scene.
  std::vector<GameObject*> subtree{object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->GetTransform().Children()) subtree.push_back(&child->Owner());
  for (GameObject* o : subtree) {
    std::unique_ptr<GameObject> owned = o->scene_->Release(o);
    if (owned) persistent.Adopt(std::move(owned));
  }
}

size_t Engine::ObjectCount() const {
  return scenes_->ActiveScene().Objects().size() + scenes_->PersistentScene().Objects().size();
}

size_t Engine::ComponentCount() const { return components_.size(); }

}  // namespace airtime
