#pragma once
// Names the children of its object after a numbered pattern, for level designers laying out level
// buttons: "Level-%d" gives Level-1, Level-2, ... Run on demand (tools/child_renaming), never by the game.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/enum_names.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Transform;

// How the number is written: at least one, two or three digits, filled with leading zeros.
enum class NameRules : int32_t {
  NoZero = 0,      // 1, 2, ..., 10
  OneZero = 1,     // 01, 02, ..., 10
  DoubleZero = 2,  // 001, 002, ..., 010
};

class ChildRenaming final : public Component {
 public:
  static void Describe(TypeBuilder<ChildRenaming>& t);
  const char* TypeName() const override { return "ChildRenaming"; }

  std::string Name = "Level-%d";  // the pattern; must contain one of the separators
  NameRules _rule = NameRules::NoZero;
  std::vector<std::string> split{"%d"};  // the separators that mark where the number goes

  // Renames every child in child order, numbered from 1. A pattern without a separator is logged
  // and leaves every name as it is.
  void Rename();

  // `text` cut at every occurrence of any non-empty separator (earlier separators win at a
  // position); empty parts are kept.
  static std::vector<std::string> SplitAtAny(std::string_view text, const std::vector<std::string>& separators);
  // `number` with at least the digits `rule` asks for.
  static std::string FormatNumber(int number, NameRules rule);

 private:
  void RenameChild(Transform& child, int number, const std::vector<std::string>& parts);
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::NameRules> {
  static constexpr airtime::EnumName<airtime::NameRules> kEntries[] = {{airtime::NameRules::NoZero, "NoZero"},
                                                                       {airtime::NameRules::OneZero, "OneZero"},
                                                                       {airtime::NameRules::DoubleZero, "DoubleZero"}};
};
