/*
 * Checks how a parent's direct children are numbered from a text pattern. Each test puts children
 * under one row object, sets the pattern, padding rule and separators where the defaults do not
 * serve, and calls Rename directly, so no frame has to run. The names are then read back by child
 * index. The splitting step is also tested alone, without a scene object.
 */
#include "vehicle/scene_behaviours/child_renaming.h"

#include <gtest/gtest.h>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

class ChildRenamingTest : public testing::EngineTest {
 protected:
  ChildRenamingTest() {
    AddScene("LevelSelection", [](Scene&) {});
    LoadNow("LevelSelection");
    row = NewObject("Levels");
    renaming = row->AddComponent<ChildRenaming>();
  }
  void AddChildren(int count) {
    // The shared name "Button" is what a child still carries when Rename has left it alone.
    for (int i = 0; i < count; ++i) NewObject("Button")->GetTransform().SetParent(&row->GetTransform());
  }
  std::string ChildName(int index) const { return row->GetTransform().GetChild(index)->Owner().Name(); }

  GameObject* row = nullptr;
  ChildRenaming* renaming = nullptr;
};

struct RenameCase {
  const char* name;
  std::string pattern;
  NameRules rule;
  std::vector<std::string> split;
  int child;  // 0-based
  std::string expected;
};

class ChildRenamingCaseTest : public ChildRenamingTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(ChildRenamingCaseTest, NamesTheChildAfterThePattern) {
  const RenameCase& c = GetParam();
  // The child under test is the last one: index 99 needs 100 children and gets the number 100.
  AddChildren(c.child + 1);
  renaming->Name = c.pattern;
  renaming->_rule = c.rule;
  renaming->split = c.split;
  renaming->Rename();
  EXPECT_EQ(ChildName(c.child), c.expected);
}

const std::vector<std::string> kPercentD{"%d"};

// The number is the child index plus one. NoZero leaves it as it is, OneZero pads to two digits
// and DoubleZero to three, and longer numbers keep their digits: index 9 gives 10, "10" or "010",
// and index 100 under OneZero gives "101". The number goes between the first two pieces of the
// split pattern, so "A%dB%dC" splits into A, B and C and yields "A1B" without the C.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ChildRenamingCaseTest,
    ::testing::Values(RenameCase{"Defaults", "Level-%d", NameRules::NoZero, kPercentD, 0, "Level-1"},
                      RenameCase{"NoZeroTenth", "Level-%d", NameRules::NoZero, kPercentD, 9, "Level-10"},
                      RenameCase{"OneZeroFirst", "Level-%d", NameRules::OneZero, kPercentD, 0, "Level-01"},
                      RenameCase{"OneZeroTenth", "Level-%d", NameRules::OneZero, kPercentD, 9, "Level-10"},
                      RenameCase{"DoubleZeroTenth", "Level-%d", NameRules::DoubleZero, kPercentD, 9, "Level-010"},
                      RenameCase{"DoubleZeroHundredth", "L%d", NameRules::DoubleZero, kPercentD, 99, "L100"},
                      RenameCase{"OneZeroPastHundred", "L%d", NameRules::OneZero, kPercentD, 100, "L101"},
                      RenameCase{"TextAfter", "Btn_%d_on", NameRules::NoZero, kPercentD, 2, "Btn_3_on"},
                      RenameCase{"SecondSeparatorDropsTheRest", "A%dB%dC", NameRules::NoZero, kPercentD, 0, "A1B"},
                      RenameCase{"SeparatorAtTheStart", "%d-Level", NameRules::NoZero, kPercentD, 1, "2-Level"},
                      RenameCase{"AnyOfSeveral", "Stage#", NameRules::OneZero, {"%d", "#"}, 4, "Stage05"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChildRenamingTest, NoChildrenChangesNothing) {
  renaming->Rename();
  EXPECT_EQ(row->GetTransform().ChildCount(), 0);
  EXPECT_EQ(row->Name(), "Levels");
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(ChildRenamingTest, AllChildrenInOrderAndOnlyThem) {
  AddChildren(3);
  // Hangs below the first child, not the row, so a rename that went deeper than one level would
  // change its name.
  NewObject("Grandchild")->GetTransform().SetParent(row->GetTransform().GetChild(0));
  renaming->Rename();
  EXPECT_EQ(ChildName(0), "Level-1");
  EXPECT_EQ(ChildName(1), "Level-2");
  EXPECT_EQ(ChildName(2), "Level-3");
  EXPECT_EQ(row->GetTransform().GetChild(0)->GetChild(0)->Owner().Name(), "Grandchild");
}

TEST_F(ChildRenamingTest, PatternWithoutSeparatorIsReportedAndNamesStay) {
  AddChildren(2);
  renaming->Name = "Level-";
  renaming->Rename();
  EXPECT_EQ(ChildName(0), "Button");
  EXPECT_EQ(ChildName(1), "Button");
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "ChildRenaming on 'Levels': Name \"Level-\" contains none of the separators in split "
                            "(\"%d\"); the children keep their names"));
}

TEST_F(ChildRenamingTest, EmptySeparatorsNeverMatch) {
  // A separator at the end leaves an empty last piece, so n matches give n + 1 pieces, and "%d%d"
  // gives three empty ones. An empty separator must be passed over, as it would match at any
  // position without using up text.
  EXPECT_EQ(ChildRenaming::SplitAtAny("Level-%d", {"", "%d"}), (std::vector<std::string>{"Level-", ""}));
  EXPECT_EQ(ChildRenaming::SplitAtAny("Level", {""}), (std::vector<std::string>{"Level"}));
  EXPECT_EQ(ChildRenaming::SplitAtAny("%d%d", {"%d"}), (std::vector<std::string>{"", "", ""}));
}

}  // namespace
}  // namespace airtime
