/*
 * Reads a parsed scene into the context's list of prepared objects, in two passes over the same
 * JSON. The first appends each kept object with its path, transform and component types; the
 * second compiles component fields, when a reference can be checked against the whole tree. The
 * second pass counts the objects again in the same depth-first order, so both walks must skip the
 * same ones. The first error stops the read, leaving what was prepared so far in the context.
 */
#include "platform/scene/scene_document.h"

#include <span>
#include <unordered_set>

#include "platform/scene/value_compiler.h"

namespace airtime::scene_detail {
namespace {

constexpr std::string_view kSceneKeys[] = {"objects"};
constexpr std::string_view kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
constexpr int kLayerCount = 32;

std::string KeyList(std::span<const std::string_view> keys) {
  std::string out;
  for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

// Opens the scope on the offending key before failing, so the error is tied to that key and not
// just to the object around it.
bool CheckKeys(const Json& object, std::span<const std::string_view> keys, const char* what, PrepareContext& ctx) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view k : keys) known = known || it.key() == k;
    if (known) continue;
    JsonScope scope(ctx, std::string_view(it.key()));
    return ctx.Fail(std::string("unknown key; ") + what + " has: " + KeyList(keys));
  }
  return true;
}

// Reads `object[key]` as a value of C++ type T straight into `out`.
template <typename T>
bool ReadMember(const Json& object, std::string_view key, PrepareContext& ctx, T& out) {
  auto it = object.find(key);
  // A missing key is not an error: `out` keeps what it held, which is how defaults survive.
  if (it == object.end()) return true;
  JsonScope scope(ctx, std::string_view(it.key()));
  // Plain members are read straight away; they occur on every object, so this path is kept lean.
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return ctx.Fail("expected " + Expected(TypeOf<T>()) + ", " + Got(*it));
    out = it->template get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return ctx.Fail("expected " + Expected(TypeOf<T>()) + ", " + Got(*it));
    out = it->template get<bool>();
    return true;
  }
  // Other types go through the compiler used for component fields. Setters for numbers, vectors
  // and rotations ignore the context, so an empty one will do.
  Setter set;
  if (!CompileValue(TypeOf<T>(), *it, ctx, set)) return false;
  set(&out, InstantiateContext{});
  return true;
}

// Runs before the tree is checked, so it steps over malformed entries and leaves errors to the
// first pass. Objects trimmed later are counted too, making this an upper bound: two roots, one
// with three children, give 5.
size_t CountObjects(const Json& list) {
  size_t count = 0;
  if (!list.is_array()) return count;
  for (const Json& object : list) {
    ++count;
    if (!object.is_object()) continue;
    if (auto children = object.find("children"); children != object.end()) count += CountObjects(*children);
  }
  return count;
}

bool ReadTransform(const Json& object, PrepareContext& ctx, PreparedObject& out) {
  auto it = object.find("transform");
  if (it == object.end()) return true;
  JsonScope scope(ctx, std::string_view(it.key()));
  if (!it->is_object()) return ctx.Fail("expected a transform {\"position\", \"rotation\", \"scale\"}, " + Got(*it));
  return CheckKeys(*it, kTransformKeys, "a transform", ctx) && ReadMember(*it, "position", ctx, out.position) &&
         ReadMember(*it, "rotation", ctx, out.rotation) && ReadMember(*it, "scale", ctx, out.scale);
}

class DocumentReader {
 public:
  explicit DocumentReader(PrepareContext& ctx) : ctx_(ctx) {}

  // First pass: the objects, their paths and component types, so that the second pass (fields)
  // can check references to any object of the file, before or after the one being read.
  bool ReadTree(const Json& list, int parent) {
    if (!list.is_array()) return ctx_.Fail("expected an array of objects, " + Got(list));
    for (size_t i = 0; i < list.size(); ++i) {
      JsonScope scope(ctx_, i);
      if (!ReadObject(list[i], parent)) return false;
    }
    return true;
  }

  // Second pass. It trusts the shapes ReadTree has checked. `next_` repeats the first numbering:
  // with roots A and C and a child B under A, both passes give A 0, B 1, C 2.
  bool ReadFields(const Json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      JsonScope scope(ctx_, i);
      const Json& object = list[i];
      // A trimmed object holds no index and its contents were not checked, so it is skipped before
      // `next_` moves, along with its children.
      if (trimmed_.count(&object)) continue;
      int index = next_++;
      ctx_.SetObject(index);
      if (auto components = object.find("components"); components != object.end()) {
        JsonScope at(ctx_, std::string_view(components.key()));
        for (size_t c = 0; c < components->size(); ++c) {
          JsonScope item(ctx_, c);
          // Entry c matches prepared component c because the first pass adds one component per
          // entry or fails.
          if (!ReadComponentFields((*components)[c], ctx_.Objects()[static_cast<size_t>(index)].components[c]))
            return false;
        }
      }
      ctx_.SetObject(-1);
      if (auto children = object.find("children"); children != object.end()) {
        JsonScope at(ctx_, std::string_view(children.key()));
        if (!ReadFields(*children)) return false;
      }
    }
    return true;
  }

 private:
  bool ReadObject(const Json& json, int parent) {
    if (!json.is_object()) return ctx_.Fail("expected an object {\"name\", \"components\", ...}, " + Got(json));
    auto& objects = ctx_.Objects();
    int index = static_cast<int>(objects.size());
    objects.emplace_back();
    PreparedObject& object = objects.back();
    object.parent = parent;
    object.name = "GameObject";
    if (!ReadMember(json, "name", ctx_, object.name)) return false;
    const std::string& parentPath = parent < 0 ? std::string() : objects[static_cast<size_t>(parent)].path;
    object.path = parent < 0 ? object.name : parentPath + "/" + object.name;
    // A '/' in a name would blur the path: "A/B" could be one object or a child of A. The scope is
    // opened again because the one in ReadMember has closed.
    if (object.name.empty() || object.name.find('/') != std::string::npos) {
      JsonScope scope(ctx_, std::string_view("name"));
      return ctx_.Fail("an object name must be non-empty and contain no '/', got \"" + object.name + "\"");
    }
    // Tested before the path is registered, so a trimmed object leaves no entry behind and its
    // index goes to the next object. Its name must still be valid.
    if (ctx_.IsTrimmedRoot(object.path)) {
      objects.pop_back();  // left out with everything below it, unread
      // The node's address is its identity, so the document must not be changed between the
      // passes.
      trimmed_.insert(&json);
      return true;
    }
    ctx_.SetObject(index);
    ctx_.AddPath(object.path, index);
    if (!CheckKeys(json, kObjectKeys, "an object", ctx_) || !ReadMember(json, "tag", ctx_, object.tag) ||
        !ReadMember(json, "layer", ctx_, object.layer) || !ReadMember(json, "active", ctx_, object.active) ||
        !ReadTransform(json, ctx_, object))
      return false;
    // The integer compiler lets through the full 32-bit range; here 31 passes and 32 fails.
    if (object.layer < 0 || object.layer >= kLayerCount) {
      JsonScope scope(ctx_, std::string_view("layer"));
      return ctx_.Fail("a layer goes from 0 to " + std::to_string(kLayerCount - 1) + ", got " +
                       std::to_string(object.layer));
    }
    if (auto components = json.find("components"); components != json.end()) {
      JsonScope scope(ctx_, std::string_view(components.key()));
      if (!components->is_array()) return ctx_.Fail("expected an array of components, " + Got(*components));
      for (size_t c = 0; c < components->size(); ++c) {
        JsonScope item(ctx_, c);
        if (!ReadComponentType((*components)[c], index)) return false;
      }
    }
    ctx_.SetObject(-1);
    if (auto children = json.find("children"); children != json.end()) {
      JsonScope scope(ctx_, std::string_view(children.key()));
      if (!ReadTree(*children, index)) return false;
    }
    return true;
  }

  // Leaves the contents of the fields to the second pass, since a reference may name an object not
  // read yet. The component joins its object last, so a failed entry adds nothing.
  bool ReadComponentType(const Json& json, int object) {
    if (!json.is_object()) return ctx_.Fail("expected a component {\"type\", \"fields\"}, " + Got(json));
    if (!CheckKeys(json, kComponentKeys, "a component", ctx_)) return false;
    PreparedComponent component;
    auto type = json.find("type");
    if (type == json.end()) return ctx_.Fail("a component needs a \"type\"");
    {
      JsonScope scope(ctx_, std::string_view(type.key()));
      if (!type->is_string()) return ctx_.Fail("expected a component type name, " + Got(*type));
      component.type = ctx_.Registry().Find(type->get_ref<const std::string&>());
      if (!component.type) return ctx_.Fail("unknown component type '" + type->get<std::string>() + "'");
    }
    if (!ReadMember(json, "enabled", ctx_, component.enabled)) return false;
    // Refusing a non-object here lets the second pass hand `fields` straight to CompileFields.
    if (auto fields = json.find("fields"); fields != json.end() && !fields->is_object()) {
      JsonScope scope(ctx_, std::string_view(fields.key()));
      return ctx_.Fail("expected an object of fields, " + Got(*fields));
    }
    ctx_.Objects()[static_cast<size_t>(object)].components.push_back(std::move(component));
    return true;
  }

  bool ReadComponentFields(const Json& json, PreparedComponent& component) {
    auto fields = json.find("fields");
    if (fields == json.end()) return true;
    JsonScope scope(ctx_, std::string_view(fields.key()));
    ctx_.SetComponent(component.type->name);
    // The result is held so that the component is cleared after a failure too.
    bool ok = CompileFields(component.type->config, *fields, ctx_, component.fields);
    ctx_.ClearComponent();
    return ok;
  }

  PrepareContext& ctx_;
  int next_ = 0;
  std::unordered_set<const Json*> trimmed_;  // objects left out by the first pass
};

}  // namespace

bool ReadSceneDocument(const Json& root, PrepareContext& ctx) {
  if (!root.is_object()) return ctx.Fail("expected a scene {\"objects\": [...]}, " + Got(root));
  if (!CheckKeys(root, kSceneKeys, "a scene", ctx)) return false;
  auto objects = root.find("objects");
  if (objects == root.end()) return true;  // an empty scene
  JsonScope scope(ctx, std::string_view(objects.key()));
  // Reserving for the whole tree keeps the list from reallocating while ReadObject holds a
  // reference to an element.
  size_t count = CountObjects(*objects);
  ctx.Objects().reserve(count);
  ctx.ReservePaths(count);
  DocumentReader reader(ctx);
  // Parent -1 marks a root. The second pass runs only if the first succeeded, as it relies on its
  // checks.
  return reader.ReadTree(*objects, -1) && reader.ReadFields(*objects);
}

}  // namespace airtime::scene_detail
