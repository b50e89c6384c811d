#pragma once
// The preferences store: integers by key ("IsFirsttime", "RateUs", "LoadingAdSkip"), kept in
// "preferences.json" in the data directory as one JSON object with keys in sorted order.
//
// The process-wide store is read from the data directory on first use. Every change made through
// it (any key) goes to disk at once, atomically, like the save file: a crash straight after the
// player agreed or rated loses nothing. In the running game the write goes to a thread of its own
// (WriteInBackground), so a change costs the frame no disk time; otherwise it is done before the
// call returns. A damaged file is reported (naming it), moved aside to "preferences.json.damaged"
// and replaced by an empty store; a member that is not a 32-bit integer is reported and skipped,
// the others are kept.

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
  // The file's text, for a write done elsewhere (on a thread); the store then counts as saved.
  std::string TakeText();
  // A write of the text taken failed: the store must be written again.
  void MarkChanged() { changed_ = true; }
  // The atomic write of a store's text to `path`, creating its directory; false when it failed (logged).
  static bool WriteText(const std::string& path, std::string_view text);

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
  // Each change is written out at once (see above).
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes out what an earlier write failed to keep (every change is written at once anyway).
  // False when that write failed; on the write thread, true once it is handed over.
  static bool Save();
  // At quit: writes out anything not yet on disk and waits until it is.
  static bool SaveIfChanged();
  // On: changes are written on the write thread and the call returns at once (the running game).
  // Off (the default, and always in a web page, which has no threads): written before it returns.
  static void WriteInBackground(bool on);
  // Returns once every change handed to the write thread is on disk (or its failure logged).
  static void WaitForPendingWrite();
  // Reads the store again from the data directory in use now (after --data-dir, in tests after
  // pointing DataDirectory at a temporary directory). Changes a failed write could not keep are dropped.
  static bool Reload();
  // The process-wide store, loaded on first use.
  static PreferencesStore& Store();
};

}  // namespace airtime
