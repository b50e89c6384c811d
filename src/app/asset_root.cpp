/*
 * Locates the content folder by asking the system for the running binary's path and testing
 * candidates in order; one scene list file marks a valid folder.
 */
#include "app/asset_root.h"

#include <system_error>

namespace airtime {
namespace {

bool HoldsContent(const std::filesystem::path& root) {
  // Passing an error code makes an unreadable path count as no content instead of throwing.
  std::error_code ignored;
  return std::filesystem::is_regular_file(root / "scenes" / "build_list.json", ignored);
}

}  // namespace

std::string FindAssetRootNear(const std::filesystem::path& binaryDir) {
  // Normalising turns /opt/bin/../share/airtime/assets into /opt/share/airtime/assets.
  for (const std::filesystem::path& root : {binaryDir / "assets", binaryDir / ".." / "share" / "airtime" / "assets"})
    if (HoldsContent(root)) return root.lexically_normal().string();
  return {};
}

std::string FindAssetRoot() {
  std::error_code error;
  // If this link cannot be read, the search goes on with the build-time folder.
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error)
    if (std::string near = FindAssetRootNear(binary.parent_path()); !near.empty()) return near;
#ifdef AIRTIME_ASSET_DIR
  if (HoldsContent(AIRTIME_ASSET_DIR)) return AIRTIME_ASSET_DIR;
#endif
  return {};
}

}  // namespace airtime
