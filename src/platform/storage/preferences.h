#pragma once
// The preferences store: integers by key ("IsFirsttime", "RateUs", "LoadingAdSkip"), kept in
// "preferences.json" in the data directory as one JSON object with keys in sorted order.
//
// The process-wide store is read from the data directory on first use; SetInt changes memory
// only, Save() writes the file atomically. The app calls SaveIfChanged() when it quits. A damaged
// file is reported (naming it), moved aside to "preferences.json.damaged" and replaced by an empty
// store; a member that is not a 32-bit integer is reported and skipped, the others are kept.

#include <map>
#include <string>
#include <string_view>

namespace airtime {

// One store bound to one file path; the static Preferences facade below holds the game's.
class PreferencesStore {
 public:
  PreferencesStore() = default;
  explicit PreferencesStore(std::string path) : path_(std::move(path)) {}

  // Replaces the contents with the file's; a missing file gives an empty store. False when the file
  // existed but was damaged (already reported).
  bool Load();
  // Writes every key atomically; false (already logged) when the write failed, memory is kept.
  bool Save();
  bool SaveIfChanged() { return !changed_ || Save(); }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::string& Path() const { return path_; }
  bool Changed() const { return changed_; }

 private:
  std::string path_;
  std::map<std::string, int, std::less<>> values_;
  bool changed_ = false;
};

class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store out now.
  static bool Save();
  // Writes the store out if anything changed since it was read or last saved (at quit).
  static bool SaveIfChanged();
  // Reads the store again from the data directory in use now (after --data-dir, in tests after
  // pointing DataDirectory at a temporary directory). Unsaved changes are dropped.
  static bool Reload();
  // The process-wide store, loaded on first use.
  static PreferencesStore& Store();
};

}  // namespace airtime
