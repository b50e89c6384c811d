#include "platform/storage/late_files.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "platform/storage/atomic_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace airtime {
namespace {

std::mutex g_mutex;
std::set<std::string> g_expected;  // lexically normal paths

std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

#ifdef __EMSCRIPTEN__
// The page's list of the files it fetches after the first frame (browser/shell/airtime-pre.js), each
// as a path in the game's file system; 0 past the end.
// clang-format off
EM_JS(int, airtime_late_file, (int index, char* out, int size), {
  var files = Module.airtimeLate ? Module.airtimeLate.paths : [];
  if (index >= files.length) return 0;
  stringToUTF8(files[index], out, size);
  return 1;
});
// clang-format on

void ExpectThePagesFiles() {
  static bool asked = false;
  if (asked) return;
  asked = true;
  char path[1024];
  for (int i = 0; airtime_late_file(i, path, sizeof path); ++i) g_expected.insert(Normal(path));
}
#else
void ExpectThePagesFiles() {}
#endif

}  // namespace

void LateFiles::Expect(const std::string& path) {
  std::lock_guard lock(g_mutex);
  g_expected.insert(Normal(path));
}

bool LateFiles::Pending(const std::string& path) {
  std::lock_guard lock(g_mutex);
  ExpectThePagesFiles();
  if (g_expected.empty()) return false;
  auto it = g_expected.find(Normal(path));
  if (it == g_expected.end()) return false;
  if (!FileExists(*it)) return true;
  g_expected.erase(it);
  return false;
}

void LateFiles::Clear() {
  std::lock_guard lock(g_mutex);
  g_expected.clear();
}

}  // namespace airtime
