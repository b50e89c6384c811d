/*
 * Owns the component types in registration order and finds them by linear search on name or C++
 * type. Register fills in an entry and passes it to Add, which refuses a repeated name. References
 * handed out last as long as the registry, as entries are not removed and vector growth moves only
 * the owning pointers.
 */
#include "platform/scene/component_registry.h"

#include "platform/core/log.h"

namespace airtime {

// A thrown T* is caught by a handler for C* when T derives from C, so inheritance can be tested
// without an instance. A missing callback on either side means no.
bool ComponentType::IsA(const TypeDesc& refType) const {
  return refType.acceptsComponent && thrower && refType.acceptsComponent(thrower);
}

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
  if (const ComponentType* existing = Find(type->name)) {
    Log::Error("Component type '" + type->name + "' is registered twice; the second registration is ignored");
    return *existing;
  }
  types_.push_back(std::move(type));
  return *types_.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  for (auto& t : types_)
    if (t->type == type) return t.get();
  return nullptr;
}

// Matches the exact dynamic type: an unregistered subclass of a registered type gives nullptr.
const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
  return Find(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& t : types_) names.push_back(t->name);
  return names;
}

}  // namespace airtime
