#pragma once
// Base of a component with one shared instance per process: found in the loaded scenes or made on
// demand, kept across scene loads. A later duplicate (a scene that carries its own copy) removes
// its whole scene object, so the first registered instance survives.

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace airtime {

template <typename T>
class PersistentSingleton : public Component {
 public:
  // Never null while an engine runs.
  static T* Instance() {
    if (!_instance) _instance = Engine::Current().FindObjectOfType<T>();
    if (!_instance) {
      T* made = GameObject::Create()->AddComponent<T>();
      // Added during a scene build, the component wakes later; register it now all the same.
      if (!_instance) Register(*made);
    }
    return _instance.Get();
  }

 protected:
  // The registration step; a derived Awake must call this first.
  void Awake() override {
    if (!_instance) {
      Register(static_cast<T&>(*this));
    } else if (_instance.Get() != this) {
      Destroy(&GetGameObject());
    }
  }

  // False for a duplicate that is on its way out; its Start and handlers must do nothing.
  bool IsSharedInstance() const { return _instance.Get() == this; }

  // Runs once, when this component becomes the shared instance (on its creation step, or earlier
  // when Instance made it during a scene build).
  virtual void OnRegistered() {}

  // Empty at process start, and again once the instance has been destroyed.
  static inline Ref<T> _instance;

 private:
  static void Register(T& instance) {
    _instance = &instance;
    Engine::Current().DontDestroyOnLoad(&instance.GetGameObject());
    static_cast<PersistentSingleton&>(instance).OnRegistered();
  }
};

}  // namespace airtime
