#pragma once
// The component types that scene files may name, each with its configuration table and a factory.
// Every library that defines components has one explicit function that registers them, called by
// the app before the first scene loads:
//
//   void RegisterFrontendComponents(ComponentRegistry& registry) {
//     registry.Register<Quon_MainMenu>("Quon_MainMenu");
//     registry.Register<Quon_LevelSelection>("Quon_LevelSelection");
//   }
//
// The name is what scene files write in a component's "type"; use the class name. A type without a
// static Describe registers with no fields (it can still be added to objects and referenced).
// Registration happens on the main thread before any load; afterwards the registry is only read,
// also from the worker thread of an asynchronous load.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/reflection.h"

namespace airtime {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  RecordDesc config;  // fields and bindable operations
  std::unique_ptr<Component> (*create)() = nullptr;
  // The described object (what field accessors take) of a component of this type.
  void* (*self)(Component& component) = nullptr;
  // Throws a null pointer of the component's type; see TypeDesc::acceptsComponent.
  void (*thrower)() = nullptr;
  // True when a Ref<C> field (described by `refType`) can point at a component of this type.
  bool IsA(const TypeDesc& refType) const;
};

// Objects a load may leave out because a component of the scene discards them as soon as it starts
// (a scene holding many levels keeps one). Each element of the array field `array` of a
// `component` names object subtrees in its `references` fields ("Outer.Inner" for a field of a
// nested record); the load keeps the element `keep` picks and leaves out the subtrees every other
// element names, except those the kept one names too. References into a left-out subtree read as
// empty. `keep` runs on the main thread when a load starts; out of range, nothing is left out.
// Checking a file (ValidateSceneFile) always reads all of it.
struct LoadTrim {
  std::string component;
  std::string array;
  std::vector<std::string> references;
  std::function<int()> keep;
};

class ComponentRegistry {
 public:
  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // Registers T under `name`. Registering a name twice is a programming error: the second is
  // ignored and logged.
  template <typename T>
  requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
  const ComponentType& Register(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->type = typeid(T);
    type->config.name = type->name;
    if constexpr (detail::Describable<T>) {
      TypeBuilder<T> builder(type->config, [](void* p) { return static_cast<T*>(p); });
      T::Describe(builder);
    }
    type->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    type->self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    type->thrower = [] { throw static_cast<T*>(nullptr); };
    return Add(std::move(type));
  }

  // nullptr when no type is registered under the name.
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  // The registered name of a component's dynamic type, or nullptr.
  const ComponentType* TypeOf(const Component& component) const;
  std::vector<std::string> Names() const;
  size_t Size() const { return types_.size(); }

  void AddLoadTrim(LoadTrim trim) { trims_.push_back(std::move(trim)); }
  const std::vector<LoadTrim>& LoadTrims() const { return trims_; }

 private:
  const ComponentType& Add(std::unique_ptr<ComponentType> type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::vector<LoadTrim> trims_;
};

}  // namespace airtime
