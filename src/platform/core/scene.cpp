/*
 * Keeps a scene's objects in creation order and maintains a shorter list of the tagged ones beside
 * it. Every object gets a rising serial when it is created or adopted, which is the sort key for
 * both lists. The tagged list holds raw pointers into the owning list, so whatever removes an
 * object has to update both.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace airtime {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Children before parents is not needed: transforms detach themselves, and nothing runs callbacks here.
  objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = object.get();
  raw->serial_ = nextSerial_++;
  objects_.push_back(std::move(object));
  // The false keeps the local transform values, so the new object is placed relative to its
  // parent.
  if (parent) raw->GetTransform().SetParent(parent, false);
  return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->GetTransform().Parent()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::FindByPath(const std::string& path) const {
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->GetTransform().Parent() || o->Name() != rootName) continue;
    if (slash == std::string::npos) return o.get();
    // Several roots may share a name, so a failed descent moves on to the next one. "Canvas/Panel"
    // is found under the second Canvas if the first has no Panel.
    if (Transform* t = o->GetTransform().Find(path.substr(slash + 1))) return &t->Owner();
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == object; });
  // An object that this scene does not own gives null and changes nothing.
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  std::erase(tagged_, object);
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  // A serial from the former scene means nothing here. Taking the next one makes the object the
  // last in order, so appending to both lists keeps them sorted.
  object->serial_ = nextSerial_++;
  if (!object->CompareTag(kUntagged)) tagged_.push_back(object.get());
  objects_.push_back(std::move(object));
}

void Scene::Retagged(GameObject& object, bool wasTagged) {
  const bool tagged = !object.CompareTag(kUntagged);
  if (tagged == wasTagged) return;
  if (!tagged) {
    std::erase(tagged_, &object);
    return;
  }
  // An object tagged late goes to its place by serial: with 2 and 9 already tagged, serial 5 is
  // inserted between them.
  auto at = std::upper_bound(tagged_.begin(), tagged_.end(), object.serial_,
                             [](uint64_t serial, const GameObject* o) { return serial < o->serial_; });
  tagged_.insert(at, &object);
}

void Scene::SweepDead() {
  // The tagged list goes first, since its test reads the objects that the second erase destroys.
  std::erase_if(tagged_, [](GameObject* o) { return o->dead_; });
  std::erase_if(objects_, [](auto& o) { return o->dead_; });
}

}  // namespace airtime
