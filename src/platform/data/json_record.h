#pragma once
// Reading a JSON object over an existing plain record: members present overwrite the field,
// absent members keep it, unknown members are ignored, and a member of the wrong JSON type is an
// error the caller sees (the field is then left unchanged).
//
//   JsonRecordReader in(json, "SavedGame.json");
//   in.Read("coins", save.coins);
//   in.ReadRecords("Players", save.Players, [](JsonRecordReader& r, PlayerStats& p) {
//     r.Read("Name", p.Name);
//     r.Read("Locked", p.Locked);
//   });
//   if (!in.Ok()) Log::Error(in.ErrorText());

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"

namespace airtime {

class JsonRecordReader {
 public:
  // `object` must outlive the reader. `context` names the record in error messages ("SavedGame.json",
  // "SavedGame.json: Players[2]"). A value that is not an object is itself recorded as an error.
  JsonRecordReader(const Json& object, std::string context);

  // Each returns true when the member was present and read; false when absent or wrong (then
  // `field` is untouched). Ints must be JSON integers within the field's range; floats accept any
  // number; strings must be strings; bools must be booleans.
  bool Read(std::string_view name, bool& field);
  bool Read(std::string_view name, int32_t& field);
  bool Read(std::string_view name, int64_t& field);
  bool Read(std::string_view name, float& field);
  bool Read(std::string_view name, double& field);
  bool Read(std::string_view name, std::string& field);
  // A present array replaces the whole vector; one bad element fails the member and keeps the vector.
  bool Read(std::string_view name, std::vector<int32_t>& field);
  bool Read(std::string_view name, std::vector<std::string>& field);
  bool Read(std::string_view name, std::vector<bool>& field);

  // A nested record read over `record` by `readFields`, with errors prefixed by this context.
  template <typename T>
  bool ReadRecord(std::string_view name, T& record, const std::function<void(JsonRecordReader&, T&)>& readFields);
  // An array of records: replaces the vector; each element starts from T{} and is read by `readFields`.
  template <typename T>
  bool ReadRecords(std::string_view name, std::vector<T>& records,
                   const std::function<void(JsonRecordReader&, T&)>& readFields);

  bool Has(std::string_view name) const;
  // The member's value, or null when absent; for fields of kinds the reader does not know.
  const Json* Member(std::string_view name) const;

  bool Ok() const { return errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }
  // All errors, one per line.
  std::string ErrorText() const;
  // Records a caller's own error ("<context>: <name>: <message>").
  void AddError(std::string_view name, std::string_view message);
  const std::string& Context() const { return context_; }

 private:
  const Json* Find(std::string_view name, bool (*kindOk)(const Json&), const char* expected);
  std::string ChildContext(std::string_view name) const;
  template <typename T>
  bool ReadInteger(std::string_view name, T& field, const char* expected, int bits);
  template <typename V>
  bool ReadArray(std::string_view name, std::vector<V>& field);
  void Absorb(const JsonRecordReader& child);

  const Json& object_;
  std::string context_;
  std::vector<std::string> errors_;
};

template <typename T>
bool JsonRecordReader::ReadRecord(std::string_view name, T& record,
                                  const std::function<void(JsonRecordReader&, T&)>& readFields) {
  const Json* member = Find(
      name, [](const Json& j) { return j.is_object(); }, "an object");
  if (!member) return false;
  JsonRecordReader child(*member, ChildContext(name));
  T updated = record;
  readFields(child, updated);
  Absorb(child);
  if (!child.Ok()) return false;
  record = std::move(updated);
  return true;
}

template <typename T>
bool JsonRecordReader::ReadRecords(std::string_view name, std::vector<T>& records,
                                   const std::function<void(JsonRecordReader&, T&)>& readFields) {
  const Json* member = Find(
      name, [](const Json& j) { return j.is_array(); }, "an array");
  if (!member) return false;
  std::vector<T> updated;
  bool ok = true;
  for (size_t i = 0; i < member->size(); ++i) {
    JsonRecordReader child((*member)[i], ChildContext(std::string(name) + "[" + std::to_string(i) + "]"));
    T element{};
    if (child.Ok()) readFields(child, element);
    Absorb(child);
    ok = ok && child.Ok();
    updated.push_back(std::move(element));
  }
  if (!ok) return false;
  records = std::move(updated);
  return true;
}

}  // namespace airtime
