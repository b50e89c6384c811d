#pragma once
// Configuration reflection: the table of fields (and bindable operations) of a component or a plain
// record, which the scene loader uses to set values from scene files by name.
//
// A type describes itself once with a static Describe function taking a TypeBuilder of its own type.
// The kind of each field follows from the member's C++ type:
//
//   int32_t, float, bool, std::string          JSON number / number / true,false / string
//   enums                                      member name ("MainMenu", see enum_names.h) or number
//   Vector2, Vector3                           [x, y] / [x, y, z]
//   Quaternion                                 Euler degrees [x, y, z], or {"x":..,"y":..,"z":..,"w":..}
//   Color                                      [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   std::vector<T> of any kind here            JSON array
//   a struct with its own static Describe      JSON object of its fields (nested records)
//   Ref<GameObject>, Ref<Transform>            object path within the scene: "Canvas/Panel/PlayButton"
//   Ref<C> for a component type C              object path; the first component of type C on it
//   std::shared_ptr<const A> for an asset A    resource path, loaded by the loader registered in
//                                              AssetLoaders (asset_loaders.h); null or "" for none
//   Event (platform/core/event.h)              list of calls bound to operations, see below
//
// Fields a scene file does not mention keep whatever the type's constructor and member initialisers
// gave them, so defaults live in the class as usual.
//
// Worked example (a component; records look the same minus Operation):
//
//   // quon_main_menu.h
//   class Quon_MainMenu final : public Component {
//    public:
//     static void Describe(TypeBuilder<Quon_MainMenu>& t);
//     const char* TypeName() const override { return "Quon_MainMenu"; }
//     Scenes NextScene = Scenes::PlayerSelection;
//     float WaitTime = 2.0f;
//     std::vector<Level_Data> Levels;          // Level_Data has its own static Describe
//     Ref<GameObject> SettingsPanel;
//     std::shared_ptr<const Sprite> SoundOnSprite;
//     void PlayBtn();
//     void OnclickStars(int32_t stars);
//   };
//
//   // quon_main_menu.cpp
//   void Quon_MainMenu::Describe(TypeBuilder<Quon_MainMenu>& t) {
//     t.Field("NextScene", &Quon_MainMenu::NextScene);
//     t.Field("WaitTime", &Quon_MainMenu::WaitTime);
//     t.Field("Levels", &Quon_MainMenu::Levels);
//     t.Field("SettingsPanel", &Quon_MainMenu::SettingsPanel);
//     t.Field("SoundOnSprite", &Quon_MainMenu::SoundOnSprite);
//     t.Operation("PlayBtn", &Quon_MainMenu::PlayBtn);
//     t.Operation("OnclickStars", &Quon_MainMenu::OnclickStars);
//   }
//
//   // register_frontend_components.cpp: one explicit function per library, called by the app
//   // (static registration objects would be dropped by the linker from static libraries).
//   void RegisterFrontendComponents(ComponentRegistry& registry) {
//     registry.Register<Quon_MainMenu>("Quon_MainMenu");
//   }
//
// A component that inherits configured fields from a base pulls the base's table in with
// t.Include<Base>() (Base needs its own static Describe taking TypeBuilder<Base>&), or names the
// base's members directly: t.Field("Speed", &Base::Speed).
//
// Operations are what scene files bind to Event fields (a button's onClick). They take no argument or
// one of: int32_t, float, bool, std::string (by value or const&), GameObject* or Ref<GameObject>.
// Their result, if any, is ignored.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/scene/enum_names.h"

namespace airtime {

template <typename T>
class TypeBuilder;

enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Enum,
  Vector2,
  Vector3,
  Quaternion,
  Color,
  Array,
  Record,
  ObjectRef,     // Ref<GameObject>
  TransformRef,  // Ref<Transform>
  ComponentRef,  // Ref<C>, C a component type
  Asset,         // std::shared_ptr<const A>
  Event,
};

struct RecordDesc;

struct EnumEntryDesc {
  std::string name;
  int64_t value;
};

// How one C++ value type is read from a scene file. Built once per type by TypeOf<M>().
struct TypeDesc {
  FieldKind kind = FieldKind::Int;
  std::string name;  // for messages: "int", "Scenes", "Level_Data", "Ref<Rigidbody>", "asset Sprite"
  // Enum: the registered names (empty: numbers only) and how to store a value.
  std::vector<EnumEntryDesc> enumEntries;
  void (*setEnum)(void* member, int64_t value) = nullptr;
  // Array: the element type and access to the std::vector.
  const TypeDesc* element = nullptr;
  void (*resize)(void* vector, size_t count) = nullptr;  // clears, then makes `count` default elements
  void* (*elementAt)(void* vector, size_t index) = nullptr;
  // Record: its field table (a function so record types may refer to each other).
  const RecordDesc& (*record)() = nullptr;
  // References: store the resolved target object (ComponentRef takes its first component of the type).
  void (*setRef)(void* member, GameObject* target) = nullptr;
  // ComponentRef: whether a component type, given by its ComponentType::thrower, is accepted.
  bool (*acceptsComponent)(void (*thrower)()) = nullptr;
  // Asset: which loader and how to store the loaded asset.
  std::type_index assetType = typeid(void);
  void (*setAsset)(void* member, std::shared_ptr<const void> asset) = nullptr;
};

struct FieldDesc {
  std::string name;
  const TypeDesc* type = nullptr;
  std::function<void*(void* owner)> access;  // owner (the described type) -> the member
};

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ArgKindName(ArgKind kind);

using OperationArg = std::variant<std::monostate, int32_t, float, bool, std::string, Ref<GameObject>>;

struct OperationDesc {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* owner, const OperationArg& arg)> call;
};

// The configuration table of one type.
struct RecordDesc {
  std::string name;
  std::vector<FieldDesc> fields;
  std::vector<OperationDesc> operations;

  const FieldDesc* FindField(std::string_view fieldName) const;
  const OperationDesc* FindOperation(std::string_view operationName) const;
  std::string FieldNames() const;      // "A, B, C" for messages
  std::string OperationNames() const;  // "A, B, C" for messages
};

namespace detail {

// A readable name of a C++ type for messages, without namespaces: "Level_Data".
std::string ReadableTypeName(const std::type_info& type);

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {
  using Element = E;
};

template <typename T>
struct IsRef : std::false_type {};
template <typename E>
struct IsRef<Ref<E>> : std::true_type {
  using Target = E;
};

template <typename T>
struct IsAsset : std::false_type {};
template <typename A>
struct IsAsset<std::shared_ptr<const A>> : std::true_type {
  using Asset = A;
};

template <typename T>
concept Describable = requires(TypeBuilder<T>& t) {
  T::Describe(t);
};

template <typename E>
concept NamedEnum = requires {
  EnumNames<E>::kEntries;
};

template <typename T>
inline constexpr bool kAlwaysFalse = false;

template <typename T>
const RecordDesc& RecordOf();

template <typename M>
TypeDesc MakeTypeDesc();

}  // namespace detail

// The description of value type M; a compile error names unsupported types.
template <typename M>
const TypeDesc& TypeOf() {
  static const TypeDesc desc = detail::MakeTypeDesc<M>();
  return desc;
}

// Collects the fields and operations of T. Types get one from the registry (components) or from
// TypeOf (records); they only call Field, Operation and Include on it.
template <typename T>
class TypeBuilder {
 public:
  // `self` maps a pointer to the described object to a pointer to T (identity unless T is a base
  // pulled in by Include).
  TypeBuilder(RecordDesc& desc, std::function<T*(void*)> self) : desc_(desc), self_(std::move(self)) {}

  template <typename M, typename C>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
    auto self = self_;
    desc_.fields.push_back(FieldDesc{std::move(name), &TypeOf<M>(), [self, member](void* owner) -> void* {
                                       C* object = self(owner);
                                       return &(object->*member);
                                     }});
    return *this;
  }

  template <typename C, typename R>
  requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*op)()) {
    return Bind<void>(std::move(name), op);
  }
  template <typename C, typename R>
  requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*op)() const) {
    return Bind<void>(std::move(name), op);
  }
  template <typename C, typename R, typename A>
  requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*op)(A)) {
    return Bind<A>(std::move(name), op);
  }
  template <typename C, typename R, typename A>
  requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, R (C::*op)(A) const) {
    return Bind<A>(std::move(name), op);
  }

  // Adds the fields and operations a base type describes for itself.
  template <typename Base>
  requires std::is_base_of_v<Base, T> && detail::Describable<Base> TypeBuilder& Include() {
    auto self = self_;
    TypeBuilder<Base> base(desc_, [self](void* owner) -> Base* { return self(owner); });
    Base::Describe(base);
    return *this;
  }

 private:
  template <typename A, typename Op>
  TypeBuilder& Bind(std::string name, Op op) {
    using Arg = std::remove_cvref_t<A>;
    auto self = self_;
    ArgKind kind;
    std::function<void(void*, const OperationArg&)> call;
    if constexpr (std::is_void_v<A>) {
      kind = ArgKind::None;
      call = [self, op](void* o, const OperationArg&) { (self(o)->*op)(); };
    } else if constexpr (std::is_same_v<Arg, int32_t>) {
      kind = ArgKind::Int;
      call = [self, op](void* o, const OperationArg& a) { (self(o)->*op)(std::get<int32_t>(a)); };
    } else if constexpr (std::is_same_v<Arg, float>) {
      kind = ArgKind::Float;
      call = [self, op](void* o, const OperationArg& a) { (self(o)->*op)(std::get<float>(a)); };
    } else if constexpr (std::is_same_v<Arg, bool>) {
      kind = ArgKind::Bool;
      call = [self, op](void* o, const OperationArg& a) { (self(o)->*op)(std::get<bool>(a)); };
    } else if constexpr (std::is_same_v<Arg, std::string>) {
      kind = ArgKind::String;
      call = [self, op](void* o, const OperationArg& a) { (self(o)->*op)(std::get<std::string>(a)); };
    } else if constexpr (std::is_same_v<Arg, GameObject*>) {
      kind = ArgKind::Object;
      call = [self, op](void* o, const OperationArg& a) { (self(o)->*op)(std::get<Ref<GameObject>>(a).Get()); };
    } else if constexpr (std::is_same_v<Arg, Ref<GameObject>>) {
      kind = ArgKind::Object;
      call = [self, op](void* o, const OperationArg& a) { (self(o)->*op)(std::get<Ref<GameObject>>(a)); };
    } else {
      static_assert(detail::kAlwaysFalse<A>,
                    "a bindable operation takes int32_t, float, bool, std::string, GameObject* or Ref<GameObject>");
    }
    desc_.operations.push_back(OperationDesc{std::move(name), kind, std::move(call)});
    return *this;
  }

  RecordDesc& desc_;
  std::function<T*(void*)> self_;
};

namespace detail {

template <typename T>
const RecordDesc& RecordOf() {
  static const RecordDesc desc = [] {
    RecordDesc d;
    d.name = ReadableTypeName(typeid(T));
    TypeBuilder<T> builder(d, [](void* p) { return static_cast<T*>(p); });
    T::Describe(builder);
    return d;
  }();
  return desc;
}

template <typename M>
TypeDesc MakeTypeDesc() {
  TypeDesc d;
  if constexpr (std::is_same_v<M, int32_t>) {
    d.kind = FieldKind::Int, d.name = "int";
  } else if constexpr (std::is_same_v<M, float>) {
    d.kind = FieldKind::Float, d.name = "float";
  } else if constexpr (std::is_same_v<M, bool>) {
    d.kind = FieldKind::Bool, d.name = "bool";
  } else if constexpr (std::is_same_v<M, std::string>) {
    d.kind = FieldKind::String, d.name = "string";
  } else if constexpr (std::is_enum_v<M>) {
    d.kind = FieldKind::Enum;
    d.name = ReadableTypeName(typeid(M));
    if constexpr (NamedEnum<M>)
      for (const auto& entry : EnumNames<M>::kEntries)
        d.enumEntries.push_back({entry.name, static_cast<int64_t>(entry.value)});
    d.setEnum = [](void* m, int64_t v) { *static_cast<M*>(m) = static_cast<M>(v); };
  } else if constexpr (std::is_same_v<M, Vector2>) {
    d.kind = FieldKind::Vector2, d.name = "Vector2";
  } else if constexpr (std::is_same_v<M, Vector3>) {
    d.kind = FieldKind::Vector3, d.name = "Vector3";
  } else if constexpr (std::is_same_v<M, Quaternion>) {
    d.kind = FieldKind::Quaternion, d.name = "Quaternion";
  } else if constexpr (std::is_same_v<M, Color>) {
    d.kind = FieldKind::Color, d.name = "Color";
  } else if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be configured; use std::vector<int32_t>");
    d.kind = FieldKind::Array;
    d.element = &TypeOf<E>();
    d.name = "array of " + d.element->name;
    // A configured array replaces the default contents entirely, each element starting from its defaults.
    d.resize = [](void* v, size_t n) {
      static_cast<M*>(v)->clear();
      static_cast<M*>(v)->resize(n);
    };
    d.elementAt = [](void* v, size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
  } else if constexpr (IsRef<M>::value) {
    using Target = typename IsRef<M>::Target;
    if constexpr (std::is_same_v<Target, GameObject>) {
      d.kind = FieldKind::ObjectRef, d.name = "Ref<GameObject>";
      d.setRef = [](void* m, GameObject* o) { *static_cast<M*>(m) = Ref<GameObject>(o); };
    } else if constexpr (std::is_same_v<Target, Transform>) {
      d.kind = FieldKind::TransformRef, d.name = "Ref<Transform>";
      d.setRef = [](void* m, GameObject* o) { *static_cast<M*>(m) = Ref<Transform>(o ? &o->GetTransform() : nullptr); };
    } else if constexpr (std::is_base_of_v<Component, Target>) {
      d.kind = FieldKind::ComponentRef;
      d.name = "Ref<" + ReadableTypeName(typeid(Target)) + ">";
      d.setRef = [](void* m, GameObject* o) {
        *static_cast<M*>(m) = Ref<Target>(o ? o->GetComponent<Target>() : nullptr);
      };
      // A component type's thrower throws a null pointer of that type; catching it as Target* is
      // the language's own derived-to-base test, with no instance needed while parsing off-thread.
      d.acceptsComponent = [](void (*thrower)()) {
        try {
          thrower();
        } catch (Target*) {
          return true;
        } catch (...) {
        }
        return false;
      };
    } else {
      static_assert(kAlwaysFalse<M>, "Ref<T> fields refer to a GameObject, a Transform or a component type");
    }
  } else if constexpr (IsAsset<M>::value) {
    using A = typename IsAsset<M>::Asset;
    d.kind = FieldKind::Asset;
    d.name = ReadableTypeName(typeid(A));
    d.assetType = typeid(A);
    d.setAsset = [](void* m, std::shared_ptr<const void> a) {
      *static_cast<M*>(m) = std::static_pointer_cast<const A>(a);
    };
  } else if constexpr (std::is_same_v<M, Event>) {
    d.kind = FieldKind::Event, d.name = "Event";
  } else if constexpr (Describable<M>) {
    d.kind = FieldKind::Record;
    d.name = ReadableTypeName(typeid(M));
    d.record = &RecordOf<M>;
  } else {
    static_assert(kAlwaysFalse<M>, "this member type cannot be configured from a scene file (see reflection.h)");
  }
  return d;
}

}  // namespace detail

}  // namespace airtime
