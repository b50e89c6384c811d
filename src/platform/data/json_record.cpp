/*
 * Copies members of a JSON object into the caller's fields and collects errors as text. The Read
 * overloads go through Find, which looks the member up, checks its kind and records a mismatch;
 * only then is the value converted, with a further range check for integers. Arrays are converted
 * into a temporary vector first. Nested records get a reader of their own, whose errors the parent
 * takes over through Absorb, so Ok on the outermost reader covers the whole tree.
 */
#include "platform/data/json_record.h"

#include <limits>

namespace airtime {
namespace {

bool IsBool(const Json& j) { return j.is_boolean(); }
bool IsInteger(const Json& j) { return j.is_number_integer(); }
bool IsNumber(const Json& j) { return j.is_number(); }
bool IsString(const Json& j) { return j.is_string(); }
bool IsArray(const Json& j) { return j.is_array(); }

// An integer JSON value as T, or false when it does not fit.
template <typename T>
bool FitInteger(const Json& j, T& out) {
  // The parser stores non-negative integers as unsigned, so they are compared as uint64_t; reading
  // 9223372036854775808 as int64_t first would turn it negative. For int32_t, 2147483648 is
  // refused here and -2147483649 below.
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(v);
    return true;
  }
  auto v = j.get<int64_t>();
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(v);
  return true;
}

// One element of an array member: the kind check and the conversion for each element type.
bool ReadElement(const Json& j, int32_t& out) { return j.is_number_integer() && FitInteger(j, out); }
bool ReadElement(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
bool ReadElement(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
// The pointer argument only selects the overload by type; ReadArray passes null and it is not
// read.
const char* ElementName(int32_t*) { return "a 32-bit integer"; }
const char* ElementName(std::string*) { return "a string"; }
const char* ElementName(bool*) { return "a boolean"; }

}  // namespace

JsonRecordReader::JsonRecordReader(const Json& object, std::string context)
    : object_(object), context_(std::move(context)) {
  // Adds a single error: Member then returns null for every name, so later reads count as absent
  // and add nothing.
  if (!object_.is_object()) errors_.push_back(context_ + ": expected an object, found " + JsonTypeName(object_));
}

const Json* JsonRecordReader::Member(std::string_view name) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(name);
  // The result points into object_, so it stays usable only while that value lives and is not
  // changed.
  return it == object_.end() ? nullptr : &*it;
}

bool JsonRecordReader::Has(std::string_view name) const { return Member(name) != nullptr; }

const Json* JsonRecordReader::Find(std::string_view name, bool (*kindOk)(const Json&), const char* expected) {
  const Json* member = Member(name);
  // Absence returns null without an error, which is what lets a caller's default stand.
  if (!member) return nullptr;
  if (!kindOk(*member)) {
    AddError(name, std::string("expected ") + expected + ", found " + JsonTypeName(*member));
    return nullptr;
  }
  return member;
}

void JsonRecordReader::AddError(std::string_view name, std::string_view message) {
  errors_.push_back(context_ + ": \"" + std::string(name) + "\": " + std::string(message));
}

// Under the context "SavedGame.json", the name "Players[2]" gives "SavedGame.json.Players[2]".
std::string JsonRecordReader::ChildContext(std::string_view name) const { return context_ + "." + std::string(name); }

void JsonRecordReader::Absorb(const JsonRecordReader& child) {
  // The child's messages already carry its full context, so they are copied as they are.
  errors_.insert(errors_.end(), child.errors_.begin(), child.errors_.end());
}

std::string JsonRecordReader::ErrorText() const {
  std::string text;
  for (const auto& e : errors_) {
    if (!text.empty()) text += '\n';
    text += e;
  }
  return text;
}

bool JsonRecordReader::Read(std::string_view name, bool& field) {
  const Json* m = Find(name, IsBool, "a boolean");
  if (!m) return false;
  field = m->get<bool>();
  return true;
}

template <typename T>
bool JsonRecordReader::ReadInteger(std::string_view name, T& field, const char* expected, int bits) {
  const Json* m = Find(name, IsInteger, expected);
  if (!m) return false;
  // Find has already ruled out fractions, so a failure here can only mean the range, as with
  // 3000000000 for an int32_t.
  if (!FitInteger(*m, field)) {
    AddError(name, "integer " + m->dump() + " does not fit in " + std::to_string(bits) + " bits");
    return false;
  }
  return true;
}

bool JsonRecordReader::Read(std::string_view name, int32_t& field) {
  return ReadInteger(name, field, "a 32-bit integer", 32);
}

bool JsonRecordReader::Read(std::string_view name, int64_t& field) {
  return ReadInteger(name, field, "a 64-bit integer", 64);
}

bool JsonRecordReader::Read(std::string_view name, double& field) {
  // Integers pass IsNumber too, so 3 is read as 3.0.
  const Json* m = Find(name, IsNumber, "a number");
  if (!m) return false;
  field = m->get<double>();
  return true;
}

bool JsonRecordReader::Read(std::string_view name, float& field) {
  double value = field;
  if (!Read(name, value)) return false;
  field = static_cast<float>(value);
  return true;
}

bool JsonRecordReader::Read(std::string_view name, std::string& field) {
  const Json* m = Find(name, IsString, "a string");
  if (!m) return false;
  field = m->get<std::string>();
  return true;
}

template <typename V>
bool JsonRecordReader::ReadArray(std::string_view name, std::vector<V>& field) {
  const Json* m = Find(name, IsArray, "an array");
  if (!m) return false;
  std::vector<V> values(m->size());
  for (size_t i = 0; i < m->size(); ++i) {
    // Read into a plain V first, because an element of std::vector<bool> is a proxy that cannot
    // bind to bool&.
    V element{};
    if (!ReadElement((*m)[i], element)) {
      AddError(name, "element " + std::to_string(i) + ": expected " + ElementName(static_cast<V*>(nullptr)) +
                         ", found " + JsonTypeName((*m)[i]));
      return false;
    }
    values[i] = element;
  }
  field = std::move(values);
  return true;
}

bool JsonRecordReader::Read(std::string_view name, std::vector<int32_t>& field) { return ReadArray(name, field); }
bool JsonRecordReader::Read(std::string_view name, std::vector<std::string>& field) { return ReadArray(name, field); }
bool JsonRecordReader::Read(std::string_view name, std::vector<bool>& field) { return ReadArray(name, field); }

}  // namespace airtime
