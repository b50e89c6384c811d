/*
 * Renames children by cutting the pattern at its separators and writing a number between the first
 * two parts. Rename checks the pattern before it touches any child, so a bad one changes nothing.
 */
#include "vehicle/scene_behaviours/child_renaming.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/scene/reflection.h"

namespace airtime {

void ChildRenaming::Describe(TypeBuilder<ChildRenaming>& t) {
  t.Field("Name", &ChildRenaming::Name);
  t.Field("_rule", &ChildRenaming::_rule);
  t.Field("split", &ChildRenaming::split);
  // Makes Rename callable by name through reflection.
  t.Operation("Rename", &ChildRenaming::Rename);
}

std::vector<std::string> ChildRenaming::SplitAtAny(std::string_view text, const std::vector<std::string>& separators) {
  std::vector<std::string> parts;
  size_t partStart = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t matched = 0;
    // List order decides, not length: with "%" before "%d", "%" wins and the "d" stays in the next
    // part.
    for (const std::string& separator : separators)
      if (!separator.empty() && text.substr(at).starts_with(separator)) {
        matched = separator.size();
        break;
      }
    if (matched == 0) {
      ++at;
      continue;
    }
    parts.emplace_back(text.substr(partStart, at - partStart));
    at += matched;
    partStart = at;
  }
  // The tail is added even when empty, so "Level-%d" gives "Level-" and "", the two parts Rename
  // needs.
  parts.emplace_back(text.substr(partStart));
  return parts;
}

std::string ChildRenaming::FormatNumber(int number, NameRules rule) {
  int digits = 1;
  if (rule == NameRules::OneZero) digits = 2;
  if (rule == NameRules::DoubleZero) digits = 3;
  char text[32];
  // The width is a minimum: with three digits 7 becomes 007, while 1000 stays whole.
  std::snprintf(text, sizeof text, "%0*d", digits, number);
  return text;
}

void ChildRenaming::Rename() {
  const std::vector<std::string> parts = SplitAtAny(Name, split);
  if (parts.size() < 2) {
    // Without a separator there is no place for the number; numbering nothing would give every
    // child the same name, so the names stay.
    std::string separators;
    for (const std::string& separator : split) separators += (separators.empty() ? "\"" : ", \"") + separator + "\"";
    Log::Error("ChildRenaming on '" + GetGameObject().Path() + "': Name \"" + Name +
               "\" contains none of the separators in split (" + (separators.empty() ? "none" : separators) +
               "); the children keep their names");
    return;
  }
  int number = 1;
  // Numbers follow child order, so with OneZero the seventh child of "Level-%d" becomes Level-07.
  for (Transform* child : GetTransform().Children()) RenameChild(*child, number++, parts);
}

void ChildRenaming::RenameChild(Transform& child, int number, const std::vector<std::string>& parts) {
  // Text after a second separator is dropped.
  child.Owner().SetName(parts[0] + FormatNumber(number, _rule) + parts[1]);
}

}  // namespace airtime
