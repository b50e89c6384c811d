/*
 * Splits configuring a value into two steps: the JSON is checked and converted once, giving a
 * setter that later writes the result into a member. CompileValue picks the check by the kind of
 * the type; arrays and records call back into it for their parts and wrap the resulting setters in
 * one. Errors and object paths go through the shared context, while the real object behind a
 * reference is looked up when the setter runs. Array and record setters keep pointers to type
 * descriptions, which must outlive them.
 */
#include "platform/scene/value_compiler.h"

#include <cmath>
#include <limits>

namespace airtime::scene_detail {
namespace {

std::string EnumNamesList(const TypeDesc& type) {
  std::string out;
  for (const EnumEntryDesc& e : type.enumEntries) out += (out.empty() ? "" : ", ") + e.name;
  return out;
}

bool Mismatch(const TypeDesc& type, const Json& value, PrepareContext& ctx) {
  return ctx.Fail("expected " + Expected(type) + ", " + Got(value));
}

// The count must match exactly. `out` may be partly written on failure, so use it only on success.
// Finiteness is tested after narrowing: 1e39 is a finite double but becomes infinite as a float
// and is refused.
bool ReadNumbers(const Json& value, size_t count, float* out) {
  if (!value.is_array() || value.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

// The value is captured by copy, so the setter can run repeatedly and after the JSON is gone.
// `member` must point to exactly a T, since the cast checks nothing.
template <typename T>
Setter Store(T value) {
  return [value](void* member, const InstantiateContext&) { *static_cast<T*>(member) = value; };
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255 for the six-digit form. The length is odd, so whenever i + 1 is in range i
  // + 2 is too; "#ff8000" gives 255, 128, 0, 255.
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = hi * 16 + lo;
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

bool CompileInt(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out) {
  // Whole numbers pass however they are written: 3 and 3.0 do, 3.5 does not. The 0.5 only fills in
  // for non-numbers, which the next test refuses anyway.
  double number = value.is_number() ? value.get<double>() : 0.5;
  if (!value.is_number() || number != std::floor(number) || number < std::numeric_limits<int32_t>::min() ||
      number > std::numeric_limits<int32_t>::max())
    return Mismatch(type, value, ctx);
  out = Store(static_cast<int32_t>(value.is_number_integer() ? value.get<int64_t>() : static_cast<int64_t>(number)));
  return true;
}

// Takes an entry's name or its number. An enum without listed entries accepts an integer but no
// name. Unlike in CompileInt, 2.0 is refused, because the number must be a JSON integer.
bool CompileEnum(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out) {
  int64_t chosen = 0;
  bool found = false;
  if (value.is_string() && !type.enumEntries.empty()) {
    const std::string& name = value.get_ref<const std::string&>();
    for (const EnumEntryDesc& e : type.enumEntries)
      if (e.name == name) chosen = e.value, found = true;
    if (!found) return ctx.Fail(type.name + " has no member \"" + name + "\"; expected one of " + EnumNamesList(type));
  } else if (value.is_number_integer()) {
    chosen = value.get<int64_t>();
    found = type.enumEntries.empty();
    for (const EnumEntryDesc& e : type.enumEntries)
      if (e.value == chosen) found = true;
    if (!found)
      return ctx.Fail(std::to_string(chosen) + " is not a value of " + type.name + "; expected one of " +
                      EnumNamesList(type) + " (by name or number)");
  } else {
    return Mismatch(type, value, ctx);
  }
  out = [set = type.setEnum, chosen](void* member, const InstantiateContext&) { set(member, chosen); };
  return true;
}

bool CompileQuaternion(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out) {
  float n[4];
  Quaternion q{1, 0, 0, 0};
  if (ReadNumbers(value, 3, n)) {
    q = EulerRotation(Vector3{n[0], n[1], n[2]});
  } else if (value.is_object() && value.size() == 4 && value.contains("x") && value.contains("y") &&
             value.contains("z") && value.contains("w") &&
             ReadNumbers(Json::array({value["x"], value["y"], value["z"], value["w"]}), 4, n)) {
    // Scales to unit length: x 0, y 0, z 3, w 4 has length 5 and is stored as 0, 0, 0.6, 0.8.
    // Lengths under 1e-6 are refused before the division.
    float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] + n[3] * n[3]);
    if (length < 1e-6f) return ctx.Fail("a rotation quaternion must not be all zeros");
    q.x = n[0] / length, q.y = n[1] / length, q.z = n[2] / length, q.w = n[3] / length;
  } else {
    return Mismatch(type, value, ctx);
  }
  out = Store(q);
  return true;
}

bool CompileColor(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out) {
  Color c;
  float n[4] = {0, 0, 0, 1};
  if (value.is_string()) {
    if (!ParseHexColor(value.get_ref<const std::string&>(), c)) return Mismatch(type, value, ctx);
  } else if (ReadNumbers(value, 3, n) || ReadNumbers(value, 4, n)) {
    for (float f : n)
      if (f < 0 || f > 1) return ctx.Fail("colour components go from 0 to 1, " + Got(value));
    c = Color{n[0], n[1], n[2], n[3]};
  } else {
    return Mismatch(type, value, ctx);
  }
  out = Store(c);
  return true;
}

bool CompileArray(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out) {
  if (!value.is_array()) return Mismatch(type, value, ctx);
  std::vector<Setter> elements(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    JsonScope scope(ctx, i);
    if (!CompileValue(*type.element, value[i], ctx, elements[i])) return false;
  }
  // The member is resized before its element addresses are taken, since resizing may move them. An
  // empty JSON array resizes it to 0.
  out = [&type, elements = std::move(elements)](void* member, const InstantiateContext& context) {
    type.resize(member, elements.size());
    for (size_t i = 0; i < elements.size(); ++i) elements[i](type.elementAt(member, i), context);
  };
  return true;
}

// Null and "" mean no object and keep index -1. Paths are resolved now, so a wrong one fails at
// load. A component reference also needs a matching component on the target, which is why
// component types must be recorded before fields are compiled.
bool CompileReference(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out) {
  int index = -1;
  if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
    const std::string& path = value.get_ref<const std::string&>();
    if (!ctx.ResolvePath(path, index)) return false;
    if (type.kind == FieldKind::ComponentRef && index >= 0) {
      bool has = false;
      for (const PreparedComponent& c : ctx.Objects()[static_cast<size_t>(index)].components)
        if (ctx.IsA(*c.type, type)) has = true;
      // Cuts four characters from the front of the type name and one from the end, so a name of
      // nine characters shows its fifth to eighth.
      if (!has)
        return ctx.Fail("object '" + path + "' has no component that is a " +
                        type.name.substr(4, type.name.size() - 5));
    }
  } else if (!value.is_null() && !value.is_string()) {
    return Mismatch(type, value, ctx);
  }
  // Stores only the index, so each run picks the object from the context it is given.
  out = [set = type.setRef, index](void* member, const InstantiateContext& context) {
    set(member, context.Object(index));
  };
  return true;
}

// Loading happens during compilation, so a failed load stops the read here. The captured pointer
// keeps the asset alive as long as the setter. With null or "" the pointer is empty, and the
// setter still passes it to the member.
bool CompileAsset(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out) {
  std::shared_ptr<const void> asset;
  if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
    if (!ctx.LoadAsset(type, value.get_ref<const std::string&>(), asset)) return false;
  } else if (!value.is_null() && !value.is_string()) {
    return Mismatch(type, value, ctx);
  }
  out = [set = type.setAsset, asset](void* member, const InstantiateContext&) { set(member, asset); };
  return true;
}

}  // namespace

std::string Expected(const TypeDesc& type) {
  switch (type.kind) {
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::String:
      return "a string";
    case FieldKind::Enum:
      return type.enumEntries.empty() ? "a number (" + type.name + ")"
                                      : "one of " + EnumNamesList(type) + " (by name or number)";
    case FieldKind::Vector2:
      return "[x, y]";
    case FieldKind::Vector3:
      return "[x, y, z]";
    case FieldKind::Quaternion:
      return "Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}";
    case FieldKind::Color:
      return "[r, g, b] or [r, g, b, a] from 0 to 1, or \"#rrggbb\" / \"#rrggbbaa\"";
    case FieldKind::Array:
      // Recursion spells out the element type, as in "an array of [x, y, z]".
      return "an array of " + Expected(*type.element);
    case FieldKind::Record:
      return "an object with the fields of " + type.name;
    case FieldKind::ObjectRef:
    case FieldKind::TransformRef:
    case FieldKind::ComponentRef:
      return "an object path in this scene (\"Parent/Child\") or null";
    case FieldKind::Asset:
      return "a resource path or null";
    case FieldKind::Event:
      return "a list of calls [{\"target\", \"component\", \"operation\", \"arg\"}]";
  }
  return "?";
}

bool CompileValue(const TypeDesc& type, const Json& value, PrepareContext& ctx, Setter& out) {
  float n[3];
  switch (type.kind) {
    case FieldKind::Int:
      return CompileInt(type, value, ctx, out);
    case FieldKind::Float:
      if (!value.is_number()) return Mismatch(type, value, ctx);
      out = Store(value.get<float>());
      return true;
    case FieldKind::Bool:
      if (!value.is_boolean()) return Mismatch(type, value, ctx);
      out = Store(value.get<bool>());
      return true;
    case FieldKind::String:
      if (!value.is_string()) return Mismatch(type, value, ctx);
      out = Store(value.get<std::string>());
      return true;
    case FieldKind::Enum:
      return CompileEnum(type, value, ctx, out);
    case FieldKind::Vector2:
      if (!ReadNumbers(value, 2, n)) return Mismatch(type, value, ctx);
      out = Store(Vector2{n[0], n[1]});
      return true;
    case FieldKind::Vector3:
      if (!ReadNumbers(value, 3, n)) return Mismatch(type, value, ctx);
      out = Store(Vector3{n[0], n[1], n[2]});
      return true;
    case FieldKind::Quaternion:
      return CompileQuaternion(type, value, ctx, out);
    case FieldKind::Color:
      return CompileColor(type, value, ctx, out);
    case FieldKind::Array:
      return CompileArray(type, value, ctx, out);
    case FieldKind::Record: {
      if (!value.is_object()) return Mismatch(type, value, ctx);
      std::vector<FieldSetter> fields;
      if (!CompileFields(type.record(), value, ctx, fields)) return false;
      // Here `member` is the address of the nested record, which becomes the owner of its fields.
      out = [fields = std::move(fields)](void* member, const InstantiateContext& context) {
        ApplyFields(fields, member, context);
      };
      return true;
    }
    case FieldKind::ObjectRef:
    case FieldKind::TransformRef:
    case FieldKind::ComponentRef:
      return CompileReference(type, value, ctx, out);
    case FieldKind::Asset:
      return CompileAsset(type, value, ctx, out);
    case FieldKind::Event:
      return CompileBindings(value, ctx, out);
  }
  return ctx.Fail("unsupported field kind");
}

// Keys absent from the JSON get no setter, so those members keep their values. After a failure
// `out` still holds the setters compiled before it, which must not be applied.
bool CompileFields(const RecordDesc& record, const Json& object, PrepareContext& ctx, std::vector<FieldSetter>& out) {
  out.reserve(object.size());
  for (auto it = object.begin(); it != object.end(); ++it) {
    JsonScope scope(ctx, std::string_view(it.key()));
    const FieldDesc* field = record.FindField(it.key());
    if (!field) return ctx.Fail("unknown field; " + record.name + " has: " + record.FieldNames());
    Setter set;
    if (!CompileValue(*field->type, it.value(), ctx, set)) return false;
    out.push_back(FieldSetter{field, std::move(set)});
  }
  return true;
}

// `owner` must be an instance of the record the fields were compiled for, as `access` finds the
// member from it. Setters run in the order they were compiled.
void ApplyFields(const std::vector<FieldSetter>& fields, void* owner, const InstantiateContext& context) {
  for (const FieldSetter& f : fields) f.set(f.field->access(owner), context);
}

}  // namespace airtime::scene_detail
