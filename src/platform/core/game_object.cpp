/*
 * Ties a scene object to its components and keeps its activity in step with its ancestors.
 * SetActive and parent changes both end in RefreshActiveInHierarchy, which caches the combined
 * state, tells the engine about each component and then recurses into the children. Destroy only
 * files a request with the engine, so the object stays usable until the engine processes it.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace airtime {

GameObject* GameObject::Create(std::string name) {
  return Engine::Current().Scenes().ActiveScene().CreateObject(std::move(name));
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go before the transform so their destructors can still read it.
  components_.clear();
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Ancestors are prepended while walking up, so C under B under A gives "A/B/C".
  for (const Transform* t = transform_.Parent(); t; t = t->Parent()) path = t->Owner().Name() + "/" + path;
  return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner must be set and the component stored before the engine is told, since
  // OnComponentAttached reads owner_ and may run Awake at once.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  scene_->GetEngine().OnComponentAttached(*raw);
  return raw;
}

void GameObject::SetTag(std::string tag) {
  // Read before tag_ is overwritten, because the scene needs to know whether the object was tagged
  // until now.
  const bool wasTagged = !CompareTag(kUntagged);
  tag_ = std::move(tag);
  if (scene_) scene_->Retagged(*this, wasTagged);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  bool now = activeSelf_ && (!parent || parent->Owner().activeInHierarchy_);
  if (now == activeInHierarchy_) {
    // Children depend only on this cached flag, so when it is unchanged the whole subtree can be
    // skipped.
    return;
  }
  activeInHierarchy_ = now;
  NoteActivityChange();
  Engine& engine = scene_->GetEngine();
  // Components of this object first, then the children, as the hierarchy reads top-down.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroying_) continue;
    if (now) {
      engine.OnActivated(c);
    } else {
      engine.OnDeactivated(c);
    }
  }
  // A copy, because the hooks run by the recursion may reparent objects and change the child list.
  std::vector<Transform*> children = transform_.Children();
  for (Transform* child : children) child->Owner().RefreshActiveInHierarchy();
}

void GameObject::SendTriggerEnter(const Contact& contact) { SendContact(contact, &Component::OnTriggerEnter); }
void GameObject::SendCollisionEnter(const Contact& contact) { SendContact(contact, &Component::OnCollisionEnter); }

void GameObject::SendContact(const Contact& contact, void (Component::*hook)(const Contact&)) {
  // Components added by a handler wait for the next contact.
  size_t count = components_.size();
  // The second bound covers a handler that shrinks the list; the activity check is repeated each
  // turn because a handler may deactivate this object.
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    if (!activeInHierarchy_ || destroying_) return;
    Component& c = *components_[i];
    if (c.IsActiveAndEnabled()) (c.*hook)(contact);
  }
}

void Destroy(GameObject* object) {
  if (!object || object->IsDestroying()) return;
  object->GetScene()->GetEngine().RequestDestroy(*object);
}

void Destroy(Component* component) {
  if (!component) return;
  component->GetGameObject().GetScene()->GetEngine().RequestDestroy(*component);
}

}  // namespace airtime
