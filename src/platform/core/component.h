#pragma once
// Base of every behaviour on a scene object. The engine calls the hooks below in this order, and
// only while the component is enabled and its object active in the hierarchy:
//   Awake (once, on creation) -> OnEnable -> Start (once, before its first Update)
//   -> FixedUpdate (per physics step) / Update / LateUpdate (per frame) -> OnDisable -> OnDestroy.
// The full frame order is documented on Engine::RunFrame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/contact.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace airtime {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  const std::string& Name() const;
  bool CompareTag(std::string_view tag) const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Resumable routines. A routine belongs to this component: it runs eagerly up to its first
  // wait, and ends when stopped, when the object is deactivated or when the component is destroyed.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // Delayed and repeating calls in game time, identified by name so they can be queried and cancelled.
  // A repeating call fires at start + delay + k * rate exactly (no drift).
  void Invoke(std::string name, float delay, std::function<void()> call);
  void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  // Type name used by scene files and error messages.
  virtual const char* TypeName() const { return "Component"; }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions mark the hook as unused, so the frame loop stops visiting components that
  // never override it (most UI widgets and course pieces).
  virtual void FixedUpdate() { SkipHook(kNoFixedUpdate); }
  virtual void Update() { SkipHook(kNoUpdate); }
  virtual void LateUpdate() { SkipHook(kNoLateUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const Contact& contact) {}
  virtual void OnCollisionEnter(const Contact& contact) {}
  // For components with no FixedUpdate, Update or LateUpdate (colliders, rigid bodies): the frame
  // loop then passes them without a call, which counts on a course of hundreds of pieces.
  void SkipFrameHooks() { unusedHooks_ = kNoFixedUpdate | kNoUpdate | kNoLateUpdate; }
  // True for components whose frame hooks only feed the picture or the sound (HUD readouts, a
  // ghost car's pose, sound placement): an engine that neither draws nor plays
  // (EngineOptions::presents false) never runs those hooks. Start and contacts still run.
  virtual bool PresentationOnly() const { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentLifecycle;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  enum : uint8_t { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4 };
  // Marks the hook unused and tells the frame loop, so its walk need not look at every entry's bits.
  void SkipHook(uint8_t bit) {
    unusedHooks_ |= bit;
    hookSkipped_ = true;
  }
  static inline bool hookSkipped_ = false;  // a hook was found unused since the frame loop last looked
  uint8_t unusedHooks_ = 0;
  uint8_t listedHooks_ = 0;  // the hook lists this component is in (the same bits)
  uint64_t order_ = 0;       // creation order, so the frame loop can resume its place after a list rebuild
};

}  // namespace airtime
