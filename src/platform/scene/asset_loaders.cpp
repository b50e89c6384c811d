/*
 * Keeps one process-wide table from an asset's C++ type to its loader, with each access under one
 * mutex. Load copies the loader out under the lock and runs it after release, so slow decoding
 * holds up no other lookup.
 */
#include "platform/scene/asset_loaders.h"

#include <map>
#include <mutex>

namespace airtime {
namespace {

struct Entry {
  std::string typeName;
  AssetLoaders::AnyLoader loader;
};

struct Table {
  std::mutex mutex;
  std::map<std::type_index, Entry> entries;
};

// Built on the first call, so registration works from any static initialiser, whatever order the
// translation units start in.
Table& Loaders() {
  static Table table;
  return table;
}

}  // namespace

void AssetLoaders::RegisterAny(std::type_index type, std::string typeName, AnyLoader loader) {
  Table& t = Loaders();
  std::lock_guard lock(t.mutex);
  t.entries[type] = Entry{std::move(typeName), std::move(loader)};
}

void AssetLoaders::UnregisterAny(std::type_index type) {
  Table& t = Loaders();
  std::lock_guard lock(t.mutex);
  t.entries.erase(type);
}

bool AssetLoaders::Has(std::type_index type) {
  Table& t = Loaders();
  std::lock_guard lock(t.mutex);
  return t.entries.count(type) != 0;
}

std::string AssetLoaders::TypeName(std::type_index type) {
  Table& t = Loaders();
  std::lock_guard lock(t.mutex);
  auto it = t.entries.find(type);
  return it == t.entries.end() ? std::string() : it->second.typeName;
}

std::shared_ptr<const void> AssetLoaders::Load(std::type_index type, const std::string& path, std::string& error) {
  AnyLoader loader;
  {
    Table& t = Loaders();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(type);
    if (it == t.entries.end()) {
      error = "no loader is registered for this asset type";
      return nullptr;
    }
    // A copy, so the function stays alive if another thread replaces or erases the entry while it
    // runs.
    loader = it->second.loader;
  }
  // Called outside the lock: a loader may take long, and several scenes may prepare at once.
  std::shared_ptr<const void> asset = loader(path, error);
  // A message the loader wrote itself is kept; this one only fills the gap.
  if (!asset && error.empty()) error = "the asset could not be loaded";
  return asset;
}

}  // namespace airtime
