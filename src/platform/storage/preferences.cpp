/*
 * Keeps integer preferences in memory and writes the whole set out as one JSON file whenever
 * something changes. The static facade changes the process-wide store and then calls Persist,
 * which saves on the spot or hands a snapshot to the write thread. Two flags carry the state: the
 * store's own changed mark, cleared when its text is taken, and an atomic flag the thread raises
 * when its write fails. The next Persist turns that flag back into a changed mark, so a lost write
 * is tried again with the current values.
 */
#include "platform/storage/preferences.h"

#include <atomic>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/background_writer.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/path.h"

namespace airtime {

bool PreferencesStore::Load() {
  values_.clear();
  changed_ = false;
  auto text = ReadWholeFile(path_);
  // No file counts as success with an empty store, as on a first start.
  if (!text) return true;
  JsonParseResult parsed = ParseJson(*text, path_);
  if (!parsed.Ok() || !parsed.value.is_object()) {
    Log::Error("Preferences file " + path_ + " is damaged (" +
               (parsed.Ok() ? std::string("not a JSON object") : parsed.error) +
               "); starting with empty preferences, the old file is kept as " + path_ + ".damaged");
    std::rename(path_.c_str(), (path_ + ".damaged").c_str());
    return false;
  }
  for (const auto& [key, value] : parsed.value.items()) {
    // Unsigned values are compared as unsigned first: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and seem to fit.
    bool fits =
        value.is_number_integer() &&
        (value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                    : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                          value.get<int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) {
      Log::Error("Preferences file " + path_ + ": \"" + key + "\" is " + value.dump() +
                 ", not a 32-bit integer; ignored");
      // The store is not marked as changed, so the skipped member stays in the file until a later
      // save rewrites it.
      continue;
    }
    values_[key] = value.get<int>();
  }
  return true;
}

// The changed mark is cleared before anything is written, so whoever takes the text must set it
// again if the write fails.
std::string PreferencesStore::TakeText() {
  Json object = Json::object();
  // Keys are unique already: append instead of the ordered object's searching insert.
  auto& members = object.get_ref<Json::object_t&>();
  for (const auto& [key, value] : values_) members.emplace_back(key, value);
  changed_ = false;
  return WriteJson(object) + "\n";
}

bool PreferencesStore::WriteText(const std::string& path, std::string_view text) {
  size_t slash = path.rfind('/');
  if (slash != std::string::npos && !MakeDirectories(path.substr(0, slash))) return false;
  return WriteFileAtomic(path, text);
}

bool PreferencesStore::Save() {
  if (WriteText(path_, TakeText())) return true;
  changed_ = true;
  return false;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  // Setting the value already held leaves the mark alone, which spares Persist a disk write.
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  changed_ = true;
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferencesStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changed_ = true;
}

void PreferencesStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  changed_ = true;
}

namespace {

std::unique_ptr<PreferencesStore>& Global() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}

bool g_background = false;
std::atomic<bool> g_writeLost{false};  // a write on the thread failed: the store is written again

BackgroundWriter& Writer() {
  static BackgroundWriter writer;
  return writer;
}

// Puts the store's changes on disk: now, or handed to the write thread with the text and path of
// this moment (a Reload may point the store elsewhere before the thread gets to it).
bool Persist() {
  PreferencesStore& store = Preferences::Store();
  // Reading and clearing the flag in one step means a failure reported just afterwards is not
  // wiped out; it waits for the next call.
  if (g_writeLost.exchange(false)) store.MarkChanged();
  if (!store.Changed()) return true;
  if (!g_background) return store.Save();
  // The task uses only its own copies and the atomic flag, so the store can go on changing while
  // the thread writes.
  Writer().Submit([path = store.Path(), text = store.TakeText()] {
    if (!PreferencesStore::WriteText(path, text)) g_writeLost = true;
  });
  return true;
}

}  // namespace

PreferencesStore& Preferences::Store() {
  auto& store = Global();
  if (!store) {
    store = std::make_unique<PreferencesStore>(PathJoin(DataDirectory::Path(), kFileName));
    store->Load();
  }
  return *store;
}

bool Preferences::Reload() {
  // A change still queued has to reach the file before it is read again, or the new store would
  // start without it.
  WaitForPendingWrite();
  Global().reset();
  auto& store = Global();
  store = std::make_unique<PreferencesStore>(PathJoin(DataDirectory::Path(), kFileName));
  return store->Load();
}

int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
  Persist();
}
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
  Persist();
}
void Preferences::DeleteAll() {
  Store().DeleteAll();
  Persist();
}
bool Preferences::Save() { return Persist(); }

bool Preferences::SaveIfChanged() {
  Persist();
  // The thread's failure flag is final only after this wait. Taking the text had already cleared
  // the changed mark, so without the check below a failed write would pass as saved.
  WaitForPendingWrite();
  // What the thread could not write is written here, where the result can be told.
  if (g_writeLost.exchange(false)) Store().MarkChanged();
  return Store().SaveIfChanged();
}

void Preferences::WriteInBackground(bool on) {
#ifdef __EMSCRIPTEN__
  on = false;  // no threads in a web page
#endif
  // Queued writes finish before direct ones begin, so an older snapshot cannot land on top of a
  // newer file.
  if (!on) WaitForPendingWrite();
  g_background = on;
}

void Preferences::WaitForPendingWrite() { Writer().Wait(); }

}  // namespace airtime
