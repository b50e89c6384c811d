// A record file (the save, the inventory) that is damaged or cannot be read is never destroyed:
// it is moved aside under a name nothing holds, or, when it cannot be moved, left alone and not
// written this run. An unreadable save is said to be unreadable, not "modified". The game plays on
// from memory in every case.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "persistence/inventory.h"
#include "persistence/save_data_json.h"
#include "platform/storage/file_ops.h"
#include "tests/persistence/save_fixture.h"

namespace airtime::testing {
namespace {

namespace fs = std::filesystem;
constexpr const char* kResetWarning = "Save file modification detected, Resetting your progress !";

// Something at the save file's path that is not a save, and what is left of it afterwards.
struct Unreadable {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* reason;                                   // as the error line gives it
  std::function<bool(const std::string& kept)> intact;  // the thing kept aside is what was there
};

const std::string kBig(17 << 20, ' ');

const Unreadable kUnreadable[] = {
    {"Directory",
     [](const std::string& p) {
       fs::create_directory(p);
       WriteFile(p + "/inside", "x");
     },
     "a directory, not a file", [](const std::string& k) { return ReadFile(k + "/inside") == "x"; }},
    {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file",
     [](const std::string& k) { return fs::is_fifo(k); }},
    {"SeventeenMegabytes", [](const std::string& p) { WriteFile(p, "{\"Coins\": 5}" + kBig); }, "larger than 16 MB",
     [](const std::string& k) { return fs::file_size(k) == kBig.size() + 12; }},
};

class UnreadableSave : public SaveFixture, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSave, IsKeptAsideSaidToBeUnreadableAndANewGameIsSaved) {
  GetParam().make(SavePath());
  Quon_SaveLoad::LoadProgress();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Save file " + SavePath() + " cannot be read (" + GetParam().reason +
                                                 "); kept aside as " + SavePath() + ".corrupt"));
  EXPECT_EQ(log->Count(kResetWarning), 0) << "nothing says the file was modified";
  EXPECT_EQ(log->Count("Game Load Successful"), 0);
  EXPECT_TRUE(GetParam().intact(SavePath() + ".corrupt"));
  EXPECT_EQ(ReadFile(SavePath()), SaveDataToJson(Live())) << "a new game is saved in its place";
  SaveData::Instance = std::make_shared<SaveData>();
  log->Clear();
  Quon_SaveLoad::LoadProgress();
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Game Load Successful")) << "the next start loads it";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSave, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged save whose keep-aside name is taken (by a directory, by an older kept file) goes to the
// next free name; nothing that was there is replaced.
TEST_F(SaveFixture, DamagedSaveGoesToAFreeKeepAsideName) {
  fs::create_directory(SavePath() + ".corrupt");
  WriteFile(SavePath() + ".corrupt-2", "an older damaged save");
  WriteFile(SavePath(), "{\"Level\": ");
  Quon_SaveLoad::LoadProgress();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "kept aside as " + SavePath() + ".corrupt-3"));
  EXPECT_EQ(ReadFile(SavePath() + ".corrupt-3"), "{\"Level\": ");
  EXPECT_EQ(ReadFile(SavePath() + ".corrupt-2"), "an older damaged save");
  EXPECT_TRUE(fs::is_directory(SavePath() + ".corrupt"));
  EXPECT_EQ(log->Count(kResetWarning), 1) << "a damaged save still resets as it always has";
  EXPECT_EQ(ReadFile(SavePath()), SaveDataToJson(Live()));
}

// When the file cannot be moved at all, it is the only copy of the player's data: the load leaves
// it as it is, and no save or reset of this run writes or deletes it. The game plays on in memory.
TEST_F(SaveFixture, ASaveThatCannotBeMovedIsNeverWrittenOrDeleted) {
  const std::string text = "{\"Level\": 9, \"Coins\": 123";  // cut short
  WriteFile(SavePath(), text);
  FaultInjectingFileOps faults;
  faults.FailAt(FileStep::Rename, EACCES);
  {
    ScopedFileOps scope(&faults);
    Quon_SaveLoad::LoadProgress();
  }
  EXPECT_TRUE(log->Contains(LogLevel::Error, "could not keep it aside (Permission denied), so it is left as it is"));
  Live().Coins = 50;
  Quon_SaveLoad::SaveProgress();
  Quon_SaveLoad::DeleteProgress();
  EXPECT_EQ(ReadFile(SavePath()), text);
  EXPECT_EQ(Live().Coins, 50) << "the game plays on with what it earns in memory";
  // The next start (the fault gone) keeps it aside and starts over.
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  EXPECT_EQ(ReadFile(SavePath() + ".corrupt"), text);
}

// The inventory shares the service: an unreadable one is kept aside and the store starts empty.
TEST_F(SaveFixture, UnreadableInventoryIsKeptAsideAndTheItemsStartEmpty) {
  const std::string path = dir.File(Inventory::kFileName);
  fs::create_directory(path);
  Inventory::Load();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Inventory file " + path + " cannot be read (a directory, not a file)"));
  EXPECT_TRUE(fs::is_directory(path + ".corrupt"));
  EXPECT_EQ(Inventory::Current().Count("anything"), 0);
  Inventory::Current().Grant("paint", 1);
  Inventory::Save();
  Inventory::Load();
  EXPECT_EQ(Inventory::Current().Count("paint"), 1);
}

}  // namespace
}  // namespace airtime::testing
