#pragma once
// Path joining and the guard that keeps file names from data inside their directory.

#include <string>
#include <string_view>

namespace airtime {

// Joins with exactly one '/' between the parts; an empty part yields the other one unchanged.
// This is the engine's path-joining rule for every file it names.
std::string PathJoin(std::string_view base, std::string_view name);

// True for a relative name that stays inside its directory: not empty, no NUL, not absolute,
// no ".." component, no empty component ("a//b") and no trailing '/'. "." components are allowed
// but pointless. Names may have subdirectories ("slot1/SavedGame.json").
bool IsSafeRelativeName(std::string_view name);

// The reason a name is refused ("is absolute", "contains \"..\"", ...), or empty when it is safe.
std::string UnsafeNameReason(std::string_view name);

}  // namespace airtime
