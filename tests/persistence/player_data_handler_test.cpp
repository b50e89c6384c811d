/*
 * Checks how the configured vehicle roster and the saved player list are reconciled each time the
 * vehicle selection starts. Rosters are written as short texts, which Parse turns into pairs and
 * Configured and Saved into the two list types; Show turns the results back into text for
 * comparison. The saved list lives in the shared save record, while the configured one is passed
 * in and comes back with its locks updated.
 */
#include "persistence/player_data_handler.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/persistence/save_fixture.h"

namespace airtime::testing {
namespace {

// Stands in for the vehicle selection's configured vehicle: only these two fields are read.
struct Vehicle {
  std::string Name;
  bool Locked = false;
};

// Rosters are written "A:0 B:1": name, then 1 for locked.
std::vector<std::pair<std::string, bool>> Parse(const std::string& text) {
  std::vector<std::pair<std::string, bool>> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    // Splits at the first colon; anything but "1" after it means unlocked. An empty text gives an
    // empty list.
    size_t colon = word.find(':');
    out.emplace_back(word.substr(0, colon), word.substr(colon + 1) == "1");
  }
  return out;
}

std::vector<Vehicle> Configured(const std::string& text) {
  std::vector<Vehicle> out;
  for (auto& [name, locked] : Parse(text)) out.push_back({name, locked});
  return out;
}

PlayerList Saved(const std::string& text) {
  PlayerList out;
  for (auto& [name, locked] : Parse(text)) out.push_back({name, locked});
  return out;
}

// The two element types name their lock field differently, so the branch is chosen at compile
// time. Order and duplicates are kept, so comparing texts checks both.
template <typename List>
std::string Show(const List& list) {
  std::string out;
  for (const auto& e : list) {
    if constexpr (std::is_same_v<List, PlayerList>)
      out += (out.empty() ? "" : " ") + e.Name + (e.Lock ? ":1" : ":0");
    else
      out += (out.empty() ? "" : " ") + e.Name + (e.Locked ? ":1" : ":0");
  }
  return out;
}

struct RosterCase {
  const char* name;
  const char* configured;
  const char* savedBefore;
  int starts;  // starts of the vehicle selection scene, on the same configured array
  const char* savedAfter;
  const char* configuredAfter;
};

class RosterTest : public SaveFixture, public ::testing::WithParamInterface<RosterCase> {};

TEST_P(RosterTest, ReconcilesTheSavedListAndCopiesLocks) {
  const RosterCase& c = GetParam();
  std::vector<Vehicle> players = Configured(c.configured);
  Live().Players = Saved(c.savedBefore);
  PlayerList before = Live().Players;

  for (int i = 0; i < c.starts; ++i) {
    // Removes the file written by the previous start, so finding it again proves that this start
    // saved.
    std::filesystem::remove(SavePath());
    // The returned roster goes into the next start, so a second start sees the locks the first one
    // copied.
    players = PlayerDataHandler().CheckSaveDataPlayers(players);
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "every start saves";
  }

  EXPECT_EQ(Show(Live().Players), c.savedAfter);
  EXPECT_EQ(Show(players), c.configuredAfter);
  if (!before.empty()) {
    EXPECT_TRUE(Live().Players.SameListAs(before)) << "the saved list object is kept";
  }
  EXPECT_EQ(SavedJson()["Players"].size(), Live().Players.size());
}

// The cases expect one start either to append or to remove names, whichever list is longer, so a
// roster needing both takes two. Saved A B against configured A C D first becomes A B C D, and B
// goes on the second start. Locks are copied where both lists have the same name at the same
// place: in "Inserted", N moves B to where the saved list has C, so B stays locked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RosterTest,
    ::testing::Values(
        RosterCase{"FirstRun", "A:0 B:1 C:1", "", 1, "A:0 B:1 C:1", "A:0 B:1 C:1"},
        RosterCase{"SameNames", "A:1 B:1 C:1", "A:0 B:0 C:1", 1, "A:0 B:0 C:1", "A:0 B:0 C:1"},
        RosterCase{"Renamed", "A:1 B2:1 C:1", "A:0 B:0 C:0", 1, "A:0 B:0 C:0", "A:0 B2:1 C:0"},
        RosterCase{"Appended", "A:1 B:1 C:1 D:0", "A:0 B:0 C:1", 1, "A:0 B:0 C:1 D:0", "A:0 B:0 C:1 D:0"},
        RosterCase{"Inserted", "A:1 N:0 B:1 C:1", "A:0 B:0 C:0", 1, "A:0 B:0 C:0 N:0", "A:0 N:0 B:1 C:1"},
        RosterCase{"Removed", "A:1 C:1", "A:0 B:0 C:0", 1, "A:0 C:0", "A:0 C:0"},
        RosterCase{"StaleTwiceAdjacent", "A:1", "A:0 X:1 X:0", 1, "A:0", "A:0"},
        RosterCase{"AddAndRemoveFirstStart", "A:1 C:1 D:1", "A:0 B:0", 1, "A:0 B:0 C:1 D:1", "A:0 C:1 D:1"},
        RosterCase{"AddAndRemoveSecondStart", "A:1 C:1 D:1", "A:0 B:0", 2, "A:0 C:1 D:1", "A:0 C:1 D:1"},
        RosterCase{"RemoveAndAddFirstStart", "A:1 B:1 D:1", "A:0 B:0 C:0 E:0", 1, "A:0 B:0", "A:0 B:0 D:1"},
        RosterCase{"RemoveAndAddSecondStart", "A:1 B:1 D:1", "A:0 B:0 C:0 E:0", 2, "A:0 B:0 D:1", "A:0 B:0 D:1"},
        RosterCase{"DuplicateSavedName", "A:1 B:1", "A:0 A:0 B:0", 2, "A:0 A:0 B:0", "A:0 B:1"},
        RosterCase{"NoneConfigured", "", "A:0 B:1", 1, "", ""}, RosterCase{"NothingAtAll", "", "", 1, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A name found in small drops its entries from big whatever their lock; the rest keep their order,
// locks and duplicates, so both B entries survive. The result is a new list and neither argument
// changes.
TEST(GiveUniqueTest, CopiesEntriesOfBigWhoseNameIsNotInSmall) {
  PlayerList small = Saved("A:0");
  PlayerList big = Saved("A:1 B:1 B:0 C:0");
  PlayerDataHandler handler;

  EXPECT_EQ(Show(handler.giveUnique(small, big)), "B:1 B:0 C:0");
  EXPECT_EQ(Show(handler.giveUnique(PlayerList(), big)), "A:1 B:1 B:0 C:0");
  EXPECT_FALSE(handler.giveUnique(small, big).SameListAs(big));
  EXPECT_EQ(Show(big), "A:1 B:1 B:0 C:0");
  EXPECT_EQ(Show(small), "A:0");
}

}  // namespace
}  // namespace airtime::testing
