#pragma once
// A loaded scene: the scene objects it owns. The engine also keeps one scene of objects that were
// asked to survive scene loads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace airtime {

class Engine;
class GameObject;
class Transform;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  Engine& GetEngine() const { return engine_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  // Finds a root object by name, then descends by a '/'-separated path ("Canvas/Panel").
  GameObject* FindByPath(const std::string& path) const;
  // The objects with a tag other than "Untagged", in the order of Objects(): tag searches read
  // these few instead of every object.
  const std::vector<GameObject*>& TaggedObjects() const { return tagged_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::unique_ptr<GameObject> Release(GameObject* object);
  void Adopt(std::unique_ptr<GameObject> object);
  void Retagged(GameObject& object, bool wasTagged);
  void SweepDead();

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> tagged_;
  uint64_t nextSerial_ = 0;  // objects_ is in serial order, so tagged_ is kept sorted by it
};

}  // namespace airtime
