#include "platform/storage/preferences.h"

#include <cstdio>
#include <limits>
#include <memory>

#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/path.h"

namespace airtime {

bool PreferencesStore::Load() {
  values_.clear();
  changed_ = false;
  auto text = ReadWholeFile(path_);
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
    bool fits =
        value.is_number_integer() &&
        (value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                    : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                          value.get<int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) {
      Log::Error("Preferences file " + path_ + ": \"" + key + "\" is " + value.dump() +
                 ", not a 32-bit integer; ignored");
      continue;
    }
    values_[key] = value.get<int>();
  }
  return true;
}

bool PreferencesStore::Save() {
  Json object = Json::object();
  // Keys are unique already: append instead of the ordered object's searching insert.
  auto& members = object.get_ref<Json::object_t&>();
  for (const auto& [key, value] : values_) members.emplace_back(key, value);
  size_t slash = path_.rfind('/');
  if (slash != std::string::npos && !MakeDirectories(path_.substr(0, slash))) return false;
  if (!WriteFileAtomic(path_, WriteJson(object) + "\n")) return false;
  changed_ = false;
  return true;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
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
  Global().reset();
  auto& store = Global();
  store = std::make_unique<PreferencesStore>(PathJoin(DataDirectory::Path(), kFileName));
  return store->Load();
}

int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
bool Preferences::Save() { return Store().Save(); }
bool Preferences::SaveIfChanged() { return Store().SaveIfChanged(); }

}  // namespace airtime
