#pragma once
// What Prepare hands to Instantiate: the objects of a scene file with every value already checked
// and turned into a setter, and every reference already resolved to an object index.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_manager.h"
#include "platform/scene/component_registry.h"

namespace airtime::scene_detail {

// The objects and components created so far, by their index in the file.
struct InstantiateContext {
  std::vector<GameObject*> objects;
  std::vector<std::vector<std::pair<const ComponentType*, Component*>>> components;  // per object

  GameObject* Object(int index) const { return index < 0 ? nullptr : objects[static_cast<size_t>(index)]; }
  // The first component of exactly `type` on object `index` (validated to exist while preparing).
  Component* ComponentOf(int index, const ComponentType* type) const;
};

// Stores one prepared value into a member (a pointer to the member's C++ type).
using Setter = std::function<void(void* member, const InstantiateContext& context)>;

struct FieldSetter {
  const FieldDesc* field;
  Setter set;
};

struct PreparedComponent {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<FieldSetter> fields;
};

struct PreparedObject {
  std::string name;
  std::string path;  // "Canvas/Panel/PlayButton"
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  int parent = -1;  // index of the parent object; parents come before their children
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  std::vector<PreparedComponent> components;
};

struct PreparedJsonScene final : PreparedScene {
  std::string file;
  std::vector<int> trims;  // the element each of the registry's load trims kept; empty: the whole file
  std::vector<PreparedObject> objects;
};

}  // namespace airtime::scene_detail
