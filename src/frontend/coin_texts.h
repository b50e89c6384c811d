#pragma once
// The words the menus use for coins, shared so every screen says the same thing.

#include <cstdint>
#include <string>

namespace airtime {

// "1 coin", "13,320 coins".
std::string CoinsText(int64_t coins);
// What a player short of coins reads: how many more are needed and where to earn them.
std::string ShortfallText(int64_t price, int64_t balance);

}  // namespace airtime
