/*
 * Turns a resource path into a file below the assets root and loads text from it. LoadText relies
 * on FindFile, which refuses unsafe names before it touches the disk and returns an empty string
 * when nothing matches. The root is shared state behind a mutex and is handed out as a copy.
 */
#include "platform/storage/resources.h"

#include <mutex>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/path.h"

#ifndef AIRTIME_ASSET_DIR
#define AIRTIME_ASSET_DIR "assets"
#endif

namespace airtime {
namespace {

std::mutex g_mutex;
std::string g_root;

}  // namespace

std::string Resources::Root() {
  std::lock_guard lock(g_mutex);
  // Setting an empty root brings back the build's default.
  return g_root.empty() ? PathJoin(AIRTIME_ASSET_DIR, "Resources") : g_root;
}

void Resources::SetRoot(std::string directory) {
  std::lock_guard lock(g_mutex);
  g_root = std::move(directory);
}

const std::vector<std::string>& Resources::TextExtensions() {
  static const std::vector<std::string> extensions{".xml", ".txt", ".json"};
  return extensions;
}

const std::vector<std::string>& Resources::SpriteExtensions() {
  static const std::vector<std::string> extensions{".png"};
  return extensions;
}

std::string Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
  std::string reason = UnsafeNameReason(path);
  if (!reason.empty()) {
    // The name is cut at its first NUL so the log line holds none.
    Log::Error("Refused resource path \"" + std::string(path.substr(0, path.find('\0'))) + "\": it " + reason);
    return {};
  }
  std::string base = PathJoin(Root(), path);
  if (FileExists(base)) return base;
  // The first match wins: for "a" with both "a.xml" and "a.json" present, the text order picks
  // "a.xml".
  for (const auto& extension : extensions)
    if (FileExists(base + extension)) return base + extension;
  return {};
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
  std::string file = FindFile(path, TextExtensions());
  if (file.empty()) return std::nullopt;
  auto text = ReadWholeFile(file);
  if (!text) return std::nullopt;
  return TextAsset{std::string(path), std::move(*text)};
}

}  // namespace airtime
