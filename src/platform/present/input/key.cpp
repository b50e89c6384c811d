/*
 * Translates between Key values and their text names through one table indexed by the enumerator's
 * value. Both directions read the same table, so a printed name parses back to the same key, apart
 * from "None".
 */
#include "platform/present/input/key.h"

#include <cctype>
#include <iterator>

namespace airtime {
namespace {

// The entries must follow the enum's order. The count check below catches a missing name, but not
// two that are swapped.
constexpr const char* kNames[] = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Alpha0",
    "Alpha1",      "Alpha2",
    "Alpha3",      "Alpha4",
    "Alpha5",      "Alpha6",
    "Alpha7",      "Alpha8",
    "Alpha9",      "Space",
    "Return",      "Escape",
    "Backspace",   "Tab",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "UpArrow",     "DownArrow",
    "LeftArrow",   "RightArrow",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12",
};
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count), "one name per key");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower needs a value an unsigned char can hold; a plain char may be negative.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  // Starts after "None", so that text gives nullopt, like an unknown name.
  for (size_t i = 1; i < std::size(kNames); ++i)
    if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
  return std::nullopt;
}

const char* KeyName(Key key) {
  // A negative key wraps to a huge index, so the single upper bound check covers both ends.
  auto index = static_cast<size_t>(key);
  return index < std::size(kNames) ? kNames[index] : "None";
}

}  // namespace airtime
