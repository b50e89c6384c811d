// The store's inventory file: what is bought comes back in a new process byte for byte, and a file
// that was edited, damaged or written by a newer game gives an empty inventory with the file kept
// aside for a person to look at, while the save file next to it is never touched.

#include "persistence/inventory.h"

#include <filesystem>
#include <functional>
#include <string>

#include "persistence/record_file.h"
#include "tests/persistence/save_fixture.h"

namespace airtime::testing {
namespace {

class InventoryTest : public SaveFixture {
 protected:
  ~InventoryTest() override { Inventory::Instance.reset(); }

  std::string InventoryPath() const { return dir.File(Inventory::kFileName); }

  // A bought paint (worn) and three trails, written; then a new process that has not read it yet.
  void BuyAndRestart() {
    Inventory::Reset();
    Inventory::Current().Grant("paint_gold", 1);
    Inventory::Current().Equip("paint", "paint_gold");
    Inventory::Current().Grant("trail_sparks", 3);
    Inventory::Save();
    Inventory::Instance.reset();
  }
};

TEST_F(InventoryTest, WhatWasBoughtComesBackInANewProcess) {
  BuyAndRestart();
  const std::string written = ReadFile(InventoryPath());
  Inventory& loaded = Inventory::Current();
  EXPECT_EQ(loaded.Count("paint_gold"), 1);
  EXPECT_EQ(loaded.Count("trail_sparks"), 3);
  EXPECT_EQ(loaded.Equipped("paint"), "paint_gold");
  EXPECT_TRUE(loaded.UseOne("trail_sparks"));
  EXPECT_EQ(loaded.Count("trail_sparks"), 2);
  EXPECT_FALSE(log->Contains(LogLevel::Warning, ""));
  Inventory::Current().Grant("trail_sparks", 1);
  Inventory::Save();
  EXPECT_EQ(ReadFile(InventoryPath()), written) << "equal inventories give identical bytes";
  EXPECT_EQ(ParseJson(written).value["FormatVersion"], Inventory::kFormatVersion);
}

struct BadFile {
  const char* name;
  std::function<std::string(const std::string&)> spoil;  // the written text -> what is on disk
  const char* fault;                                     // in the logged error
};

class BadInventoryFile : public InventoryTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadInventoryFile, GivesAnEmptyInventoryAndIsKeptAside) {
  BuyAndRestart();
  const std::string save = "the save file stays as it is";
  WriteFile(SavePath(), save);
  const std::string spoiled = GetParam().spoil(ReadFile(InventoryPath()));
  WriteFile(InventoryPath(), spoiled);

  EXPECT_FALSE(Inventory::Current().Owns("paint_gold"));
  EXPECT_EQ(Inventory::Current().Equipped("paint"), "");
  EXPECT_EQ(ReadFile(dir.File("Inventory.json.corrupt")), spoiled);
  EXPECT_FALSE(std::filesystem::exists(InventoryPath()));
  EXPECT_TRUE(log->Contains(LogLevel::Error, GetParam().fault)) << "the error says what was wrong";
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Inventory file could not be used"));
  EXPECT_EQ(ReadFile(SavePath()), save);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadInventoryFile,
    ::testing::Values(
        BadFile{"AmountEdited", [](const std::string& t) { return Replace(t, "\"Amount\": 3", "\"Amount\": 99"); },
                "digest does not match"},
        BadFile{"ItemSwapped", [](const std::string& t) { return Replace(t, "paint_gold", "camera_wide"); },
                "digest does not match"},
        BadFile{"CutShort", [](const std::string& t) { return t.substr(0, t.size() / 2); }, "is not JSON"},
        BadFile{"NewerVersion",
                [](const std::string&) {
                  Json members = Json::object();
                  members["Items"] = Json::array();
                  members["Equipped"] = Json::object();
                  return SealRecord(Inventory::kFormatVersion + 1, members);
                },
                "format version 2"},
        BadFile{"NotAnInventory",
                [](const std::string&) {
                  return SealRecord(1, Json{{"Coins", 5}});
                },
                "no \"Items\" list"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, AResetDeletesTheFile) {
  BuyAndRestart();
  Inventory::Reset();
  EXPECT_FALSE(std::filesystem::exists(InventoryPath()));
  EXPECT_FALSE(Inventory::Current().Owns("paint_gold"));
}

}  // namespace
}  // namespace airtime::testing
