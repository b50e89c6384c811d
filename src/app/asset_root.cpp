#include "app/asset_root.h"

#include <filesystem>
#include <system_error>

namespace airtime {
namespace {

bool HoldsContent(const std::filesystem::path& root) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(root / "scenes" / "build_list.json", ignored);
}

}  // namespace

std::string FindAssetRoot() {
  std::error_code error;
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && HoldsContent(binary.parent_path() / "assets")) return (binary.parent_path() / "assets").string();
#ifdef AIRTIME_ASSET_DIR
  if (HoldsContent(AIRTIME_ASSET_DIR)) return AIRTIME_ASSET_DIR;
#endif
  return {};
}

}  // namespace airtime
