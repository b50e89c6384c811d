// Click bindings: an Event field given as a list of calls of registered operations.

#include <cmath>
#include <limits>

#include "platform/scene/value_compiler.h"

namespace airtime::scene_detail {
namespace {

// One checked call, kept inside the field's setter. Objects are held as indices because none exist
// yet at this stage; a negative index means there is nothing to look up. The component and
// operation pointers lead into the registry, which must therefore outlive the setter.
struct PreparedCall {
  int target = -1;
  const ComponentType* component = nullptr;
  const OperationDesc* operation = nullptr;
  OperationArg arg;    // everything but object arguments
  int argObject = -1;  // object argument, resolved when the scene is built
  std::string description;
};

constexpr const char* kCallKeys = "target, component, operation, arg";

// A missing key is reported at the call itself, a wrong value at the key, because the scope is
// entered only after the lookup succeeds.
bool ReadString(const Json& call, const char* key, PrepareContext& ctx, std::string& out) {
  auto it = call.find(key);
  if (it == call.end()) return ctx.Fail(std::string("a call needs \"") + key + "\" (a call has: " + kCallKeys + ")");
  JsonScope scope(ctx, std::string_view(it.key()));
  if (!it->is_string() || it->get_ref<const std::string&>().empty())
    return ctx.Fail(std::string("expected a non-empty string for \"") + key + "\", " + Got(*it));
  out = it->get<std::string>();
  return true;
}

// Needs call.component and call.operation to be set. On success `text` holds the argument as JSON,
// so a string keeps its quotes in the description.
bool CompileArgument(const Json& arg, PreparedCall& call, PrepareContext& ctx, std::string& text) {
  const OperationDesc& op = *call.operation;
  auto wrong = [&] {
    return ctx.Fail(call.component->name + "." + op.name + " takes " + ArgKindName(op.arg) + ", " + Got(arg));
  };
  switch (op.arg) {
    case ArgKind::None:
      return wrong();
    case ArgKind::Int: {
      if (!arg.is_number_integer()) return wrong();
      // Read as 64 bits before narrowing, so 3000000000 is refused here instead of wrapping to
      // -1294967296.
      int64_t v = arg.get<int64_t>();
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return wrong();
      call.arg = static_cast<int32_t>(v);
      break;
    }
    case ArgKind::Float:
      // Whole numbers pass too: 2 becomes 2.0f.
      if (!arg.is_number()) return wrong();
      call.arg = arg.get<float>();
      break;
    case ArgKind::Bool:
      if (!arg.is_boolean()) return wrong();
      call.arg = arg.get<bool>();
      break;
    case ArgKind::String:
      if (!arg.is_string()) return wrong();
      call.arg = arg.get<std::string>();
      break;
    case ArgKind::Object:
      // Set before the null check, so a null argument still has the object type and is an empty
      // reference. argObject then stays -1.
      call.arg = Ref<GameObject>();
      if (arg.is_null()) break;
      if (!arg.is_string()) return wrong();
      if (!ctx.ResolvePath(arg.get<std::string>(), call.argObject)) return false;
      break;
  }
  text = arg.dump();
  return true;
}

// The checks run in order of need: the component is looked for on the resolved target, the
// operation on the found component, and the argument is judged by the operation's kind.
bool CompileCall(const Json& json, PrepareContext& ctx, PreparedCall& call) {
  if (!json.is_object())
    return ctx.Fail("expected a call {\"target\", \"component\", \"operation\", \"arg\"}, " + Got(json));
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "arg") {
      JsonScope scope(ctx, std::string_view(it.key()));
      return ctx.Fail("unknown key in a call; a call has: " + std::string(kCallKeys));
    }
  std::string target, component, operation;
  if (!ReadString(json, "target", ctx, target) || !ReadString(json, "component", ctx, component) ||
      !ReadString(json, "operation", ctx, operation))
    return false;
  {
    JsonScope scope(ctx, std::string_view("target"));
    if (!ctx.ResolvePath(target, call.target)) return false;
  }
  // This one scope serves the remaining keys: each Pop and Push pair below swaps its token, so an
  // error points at the key being checked and the depth stays balanced.
  JsonScope at(ctx, std::string_view("component"));
  call.component = ctx.Registry().Find(component);
  if (!call.component) return ctx.Fail("unknown component type '" + component + "'");
  bool onTarget = call.target < 0;  // a target the load left out: the call is skipped, as for a destroyed one
  // Reads the component types already recorded for the target, so these must be in place before
  // any field that binds to them is compiled.
  if (call.target >= 0)
    for (const PreparedComponent& c : ctx.Objects()[static_cast<size_t>(call.target)].components)
      if (c.type == call.component) onTarget = true;
  if (!onTarget) return ctx.Fail("object '" + target + "' has no " + component + " component");
  ctx.Pop();
  ctx.Push(std::string_view("operation"));
  call.operation = call.component->config.FindOperation(operation);
  if (!call.operation)
    return ctx.Fail("operation '" + operation + "' is not registered on " + component +
                    " (bindable: " + call.component->config.OperationNames() + ")");
  std::string argText;
  auto arg = json.find("arg");
  // Leaving "arg" out is right only for an operation that takes none. Giving one to such an
  // operation fails in CompileArgument, even if it is null.
  if (arg == json.end()) {
    if (call.operation->arg != ArgKind::None)
      return ctx.Fail(component + "." + operation + " takes " + ArgKindName(call.operation->arg) +
                      "; give it as \"arg\"");
  } else {
    ctx.Pop();
    ctx.Push(std::string_view(arg.key()));
    if (!CompileArgument(*arg, call, ctx, argText)) return false;
  }
  // For example Menu:Quon_MainMenu.Open(2), or Menu:Quon_MainMenu.Open() without an argument.
  call.description = target + ":" + component + "." + operation + "(" + argText + ")";
  return true;
}

}  // namespace

// `out` is assigned only once each call has passed, so a failed list leaves it as it was. An empty
// list is valid and gives a setter that adds nothing.
bool CompileBindings(const Json& value, PrepareContext& ctx, Setter& out) {
  if (!value.is_array())
    return ctx.Fail("expected a list of calls [{\"target\", \"component\", \"operation\", \"arg\"}], " + Got(value));
  std::vector<PreparedCall> calls(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    JsonScope scope(ctx, i);
    if (!CompileCall(value[i], ctx, calls[i])) return false;
  }
  out = [calls = std::move(calls)](void* member, const InstantiateContext& context) {
    Event& event = *static_cast<Event*>(member);
    for (const PreparedCall& call : calls) {
      // A negative target gives a null component here, so the handle is empty and the call does
      // nothing when the event fires.
      Ref<Component> target(context.ComponentOf(call.target, call.component));
      // Copied because the prepared calls are shared by each scene built from them, while an
      // object argument belongs to one scene.
      OperationArg arg = call.arg;
      if (call.argObject >= 0) arg = Ref<GameObject>(context.Object(call.argObject));
      // Captured by value, since the event fires long after this loop and its context are gone.
      event.AddSceneCall(
          [target, self = call.component->self, op = call.operation, arg] {
            // A target destroyed since the scene was built is skipped, as the handle reads empty.
            if (Component* c = target.Get()) op->call(self(*c), arg);
          },
          call.description);
    }
  };
  return true;
}

}  // namespace airtime::scene_detail
