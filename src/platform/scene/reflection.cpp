/*
 * Provides name lookup in a type's field and operation tables, and the wording that messages use
 * for argument kinds, name lists and C++ types.
 */
#include "platform/scene/reflection.h"

#include <cxxabi.h>

#include <cstdlib>

namespace airtime {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::String:
      return "a string";
    case ArgKind::Object:
      return "an object path";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

namespace {
template <typename List>
std::string JoinNames(const List& list) {
  std::string out;
  for (const auto& item : list) {
    if (!out.empty()) out += ", ";
    out += item.name;
  }
  // An empty table reads as "none" in messages.
  return out.empty() ? "none" : out;
}
}  // namespace

const FieldDesc* RecordDesc::FindField(std::string_view fieldName) const {
  // The first match wins if a name was added twice. The result points into the vector, so adding
  // fields afterwards can invalidate it.
  for (const FieldDesc& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationDesc* RecordDesc::FindOperation(std::string_view operationName) const {
  for (const OperationDesc& o : operations)
    if (o.name == operationName) return &o;
  return nullptr;
}

std::string RecordDesc::FieldNames() const { return JoinNames(fields); }
std::string RecordDesc::OperationNames() const { return JoinNames(operations); }

namespace detail {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the result with malloc, so it is copied and then freed; freeing null
  // after a failure is harmless.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Drop namespaces, keeping template arguments readable enough for messages.
  if (name.find('<') == std::string::npos) {
    // "airtime::Level_Data" becomes "Level_Data". Template names skip this, as the last "::" may
    // lie inside the arguments and cutting there would leave a fragment.
    size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
  }
  return name;
}

}  // namespace detail
}  // namespace airtime
