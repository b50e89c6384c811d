/*
 * Builds the menus' coin wording from raw amounts, with commas between groups of three digits.
 */
#include "frontend/coin_texts.h"

namespace airtime {
namespace {

std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: for 13320 that is at
    // i = 2, giving "13,320". The i > 0 test keeps 200 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

}  // namespace

std::string CoinsText(int64_t coins) { return Grouped(coins) + (coins == 1 ? " coin" : " coins"); }

// Expects a price above the balance: 500 against 300 asks for "200 coins" more.
std::string ShortfallText(int64_t price, int64_t balance) {
  return "Not enough coins: you need " + CoinsText(price - balance) +
         " more.\nWin levels to earn them: a level pays 200 coins for each step of its number, plus a "
         "bonus, and you can replay any level you have opened.";
}

}  // namespace airtime
