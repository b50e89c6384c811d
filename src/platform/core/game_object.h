#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace airtime {

// The tag every object starts with; searches for any other tag read only the tagged objects.
inline constexpr std::string_view kUntagged = "Untagged";

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the engine's active scene. Prefer Scene::CreateObject when the scene is known.
  static GameObject* Create(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer != layer_) Transform::NoteWatchedChange();
    layer_ = layer;
  }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Takes effect at once: OnDisable / OnEnable run before this returns (also inside callbacks,
  // which is safe because the engine iterates over stable lists and checks the flag per call).
  void SetActive(bool active);
  // True once Destroy was requested; the object still exists until the end of the frame.
  bool IsDestroying() const { return destroying_; }
  // Moves on whenever any object's or component's activity may have changed (activated,
  // deactivated, enabled, disabled, woken, destroyed), so a per-frame check of a few objects' state
  // can be kept until it does. Nearly all frames of a level change nothing.
  static uint64_t ActivityChanges() { return activityChanges_; }
  static void NoteActivityChange() { ++activityChanges_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  // Path of names from the root, for messages: "Canvas/Panel/PlayButton".
  std::string Path() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Adds a component made elsewhere (the scene loader builds them by type name).
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroying_)
        if (T* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object and then its descendants depth-first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->Owner().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Component::IsActiveAndEnabled, inline for the frame loop, which asks it of every component it
  // runs on every hook.
  static bool ActiveAndEnabled(const Component& c) {
    return c.enabled_ && !c.destroying_ && c.owner_ && c.owner_->activeInHierarchy_ && !c.owner_->destroying_ &&
           c.awakened_;
  }

  // Delivers a physics contact to each enabled component of this object, in order; the physics
  // world calls these after a step. Stops early if a handler deactivates or destroys the object.
  void SendTriggerEnter(const Contact& contact);
  void SendCollisionEnter(const Contact& contact);

 private:
  // A final type has no subclasses, so comparing the exact type answers the cast; game code asks
  // for its rigid body or its controller every step, and a failed dynamic_cast walks the hierarchy.
  template <typename T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  friend class Scene;
  friend class Transform;
  friend class Engine;
  friend class Component;

  GameObject(Scene& scene, std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  void SendContact(const Contact& contact, void (Component::*hook)(const Contact&));
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children()) child->Owner().CollectInChildren<T>(out, includeInactive);
  }

  static inline uint64_t activityChanges_ = 0;
  Scene* scene_;
  std::string name_;
  std::string tag_{kUntagged};
  uint64_t serial_ = 0;  // place in the scene's object order
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool dead_ = false;  // callbacks done; freed in the current destruction sweep
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Requests destruction of a scene object (with its children) or of one component.
// It takes effect at the end of the current frame; OnDisable and OnDestroy run then.
void Destroy(GameObject* object);
void Destroy(Component* component);

// For a per-frame check of a few objects' state: says whether their activity may have changed since
// it last said so (yes the first time, and after Forget), so the check can be kept until then.
class ActivityWatch {
 public:
  bool Moved() {
    const uint64_t now = GameObject::ActivityChanges();
    if (known_ && now == seen_) return false;
    seen_ = now;
    known_ = true;
    return true;
  }
  void Forget() { known_ = false; }

 private:
  uint64_t seen_ = 0;
  bool known_ = false;
};

}  // namespace airtime
