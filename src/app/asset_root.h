#pragma once
// Where the game's content (assets/) is found.

#include <string>

namespace airtime {

// The first of these that holds scenes/build_list.json:
//   1. "assets" next to the running binary (an installed or copied game carries its content along);
//   2. the source tree's assets folder, fixed at build time (running from the build tree).
// Empty when neither exists.
std::string FindAssetRoot();

}  // namespace airtime
