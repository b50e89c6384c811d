#pragma once
// Where the game's content (assets/) is found.

#include <filesystem>
#include <string>

namespace airtime {

// The first of these that holds scenes/build_list.json:
//   1. "assets" next to the running binary (a copied game carries its content along);
//   2. "../share/airtime/assets" from the binary's folder (the layout `cmake --install` makes:
//      <prefix>/bin/airtime and <prefix>/share/airtime/assets);
//   3. the source tree's assets folder, fixed at build time (running from the build tree).
// Empty when none exists.
std::string FindAssetRoot();
// Rules 1 and 2 for a binary in `binaryDir`; empty when neither holds content.
std::string FindAssetRootNear(const std::filesystem::path& binaryDir);

}  // namespace airtime
