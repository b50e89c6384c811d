/*
 * Picks the directory for saved data from an override or, failing that, the environment. The
 * override sits behind a mutex, and the path is worked out afresh on each call, so a change shows
 * in the next Path() or Ensure().
 */
#include "platform/storage/data_directory.h"

#include <cstdlib>
#include <mutex>

#include "platform/storage/atomic_file.h"
#include "platform/storage/path.h"

namespace airtime {
namespace {

std::mutex g_mutex;
std::string g_override;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::string DataDirectory::DefaultPath() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return PathJoin(xdg, "airtime");
  std::string home = Env("HOME");
  if (!home.empty()) return PathJoin(home, ".local/share/airtime");
  // Relative, so it depends on the working directory.
  return "airtime-data";
}

std::string DataDirectory::Path() {
  std::lock_guard lock(g_mutex);
  return g_override.empty() ? DefaultPath() : g_override;
}

void DataDirectory::SetPath(std::string directory) {
  std::lock_guard lock(g_mutex);
  g_override = std::move(directory);
}

bool DataDirectory::Ensure() { return MakeDirectories(Path()); }

}  // namespace airtime
