// Storage faults under the save file: each step of the atomic write fails in turn, and the disk
// fills part way. The previous save stays byte for byte (or, once the rename is done, the new one
// is whole), one error says what failed, the game keeps its progress in memory and plays on, and
// the next save that succeeds writes the whole record.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "gameplay/quon_game_controller.h"
#include "persistence/save_data_json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_ops.h"
#include "state/game_manager.h"
#include "tests/gameplay/gameplay_fixture.h"
#include "tests/persistence/save_fixture.h"

namespace airtime::testing {
namespace {

constexpr const char* kResetWarning = "Save file modification detected, Resetting your progress !";

struct SaveFault {
  const char* name;
  const char* step;  // as the error line names it
  std::function<void(FaultInjectingFileOps&)> arm;
  bool renamed;  // the new file was already in place when it failed
};

const SaveFault kFaults[] = {
    {"OpenDenied", "open", [](auto& f) { f.FailAt(FileStep::Open, EACCES); }, false},
    {"OpenReadOnlyDisk", "open", [](auto& f) { f.FailAt(FileStep::Open, EROFS); }, false},
    {"WriteIo", "write", [](auto& f) { f.FailAt(FileStep::Write, EIO); }, false},
    {"DiskFullAtOnce", "write", [](auto& f) { f.FailAt(FileStep::Write, ENOSPC); }, false},
    {"DiskFullPartWay", "write", [](auto& f) { f.FailWriteAfter(40, ENOSPC); }, false},
    {"Fsync", "fsync", [](auto& f) { f.FailAt(FileStep::Fsync, EIO); }, false},
    {"DiskFullAtFsync", "fsync", [](auto& f) { f.FailAt(FileStep::Fsync, ENOSPC); }, false},
    {"Close", "close", [](auto& f) { f.FailAt(FileStep::Close, EIO); }, false},
    {"Rename", "rename", [](auto& f) { f.FailAt(FileStep::Rename, EXDEV); }, false},
    {"DirectoryFsync", "directory fsync", [](auto& f) { f.FailAt(FileStep::FsyncDirectory, EIO); }, true},
};

std::string FaultName(const ::testing::TestParamInfo<SaveFault>& info) { return info.param.name; }

// Errors logged for the save file, each naming the failed step.
int SaveErrors(const LogCapture& log, const std::string& path, const char* step) {
  int count = 0;
  for (const LogEntry& e : log.Entries())
    if (e.level == LogLevel::Error && e.text.find("Cannot save " + path + ": " + step + " failed") == 0) ++count;
  return count;
}

class SaveFaultTest : public SaveFixture, public ::testing::WithParamInterface<SaveFault> {
 protected:
  // A start of the game: a fresh record loaded from the file, as the start-up initialisation does.
  SaveData Restart() {
    SaveData::Instance = std::make_shared<SaveData>();
    Quon_SaveLoad::LoadProgress();
    return *SaveData::Instance;
  }
};

// Written by the save thread, as the running game writes: the fault hits the write there.
TEST_P(SaveFaultTest, OldSaveStaysOneErrorAndTheNextSaveIsWhole) {
  Quon_SaveLoad::WriteInBackground(true);
  Live().Level = 4;
  Live().Coins = 300;
  Live().Players.push_back({"Jeep", false});
  Live().Players.push_back({"Truck", true});
  Quon_SaveLoad::SaveProgress();
  Quon_SaveLoad::WaitForPendingSave();
  const std::string old = ReadFile(SavePath());

  FaultInjectingFileOps faults;
  GetParam().arm(faults);
  {
    ScopedFileOps scope(&faults);
    // Buying the truck: both the coins and the lock change, then the save fails.
    Live().Coins -= 250;
    Live().Players[1].Lock = false;
    Quon_SaveLoad::SaveProgress();
    Quon_SaveLoad::WaitForPendingSave();
  }
  EXPECT_GE(faults.FailuresInjected(), 1);
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(SaveErrors(*log, SavePath(), GetParam().step), 1) << log->Entries().at(0).text;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SavePath()).parent_path()))
    EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().string())) << entry.path();
  if (GetParam().renamed)
    EXPECT_EQ(ReadFile(SavePath()), SaveDataToJson(Live())) << "after the rename the new save is whole";
  else
    EXPECT_EQ(ReadFile(SavePath()), old);
  // The game plays on with what the player has.
  EXPECT_EQ(Live().Coins, 50);
  EXPECT_FALSE(Live().Players[1].Lock);

  // Were the game to stop now, its next start finds a good save, never a reset.
  SaveData playing = Live();
  log->Clear();
  SaveData found = Restart();
  EXPECT_FALSE(log->Contains(kResetWarning));
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(found.Coins, GetParam().renamed ? 50 : 300);
  EXPECT_EQ(found.Players[1].Lock, !GetParam().renamed);
  SaveData::Instance = std::make_shared<SaveData>(playing);

  // The fault is gone: the next change is saved together with the one that was not.
  Live().Level = 5;
  Quon_SaveLoad::SaveProgress();
  Quon_SaveLoad::WaitForPendingSave();
  EXPECT_EQ(ReadFile(SavePath()), SaveDataToJson(Live()));
  log->Clear();
  found = Restart();
  EXPECT_FALSE(log->Contains(kResetWarning));
  EXPECT_EQ(found.Level, 5);
  EXPECT_EQ(found.Coins, 50);
  EXPECT_FALSE(found.Players[1].Lock);
}

INSTANTIATE_TEST_SUITE_P(EachStep, SaveFaultTest, ::testing::ValuesIn(kFaults), FaultName);

// First start on a full disk: the new game runs from memory, no file (so nothing torn) is left, and
// the first save that succeeds creates it.
TEST_F(SaveFixture, FirstStartOnAFullDiskPlaysAFreshGameAndSavesLater) {
  FaultInjectingFileOps faults;
  faults.FailWriteAfter(0, ENOSPC);
  {
    ScopedFileOps scope(&faults);
    Quon_SaveLoad::LoadProgress();
  }
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_EQ(SaveErrors(*log, SavePath(), "write"), 1);
  Live().Coins = 20;
  Quon_SaveLoad::SaveProgress();
  EXPECT_EQ(ReadFile(SavePath()), SaveDataToJson(Live()));
}

// A win on a full disk: both saves of the win fail, the level still ends with its panel and its
// event, and nothing earned is lost once a save gets through.
class FullDiskWinTest : public GameplayTest {};

TEST_F(FullDiskWinTest, TheLevelEndsNormallyAndTheNextSaveKeepsTheWin) {
  GameManager::Instance().Initialized = true;
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->Level = 3;
  SaveData::Instance->Coins = 100;
  Quon_SaveLoad::SaveProgress();
  const std::string path = Quon_SaveLoad::GetSavePath();
  const std::string old = ReadFile(path);
  StartLevel(3);

  FaultInjectingFileOps faults;
  faults.FailWriteAfter(16, ENOSPC);
  {
    ScopedFileOps scope(&faults);
    while (GameManager::Instance().Objectives > 0) GameManager::Instance().TaskComplete();
    RunGameSeconds(3.2);
  }
  EXPECT_TRUE(Active("Canvas/LevelComplete"));
  EXPECT_TRUE(HasEvent("gameplay_3_completed", "3"));
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(SaveErrors(*log, path, "write"), 2) << "one for the coins, one for the unlock";
  const int coins = SaveData::Instance->Coins;
  EXPECT_GT(coins, 700);
  EXPECT_EQ(SaveData::Instance->Level, 4);

  Quon_SaveLoad::SaveProgress();
  SaveData::Instance = std::make_shared<SaveData>();
  log->Clear();
  Quon_SaveLoad::LoadProgress();
  EXPECT_FALSE(log->Contains(kResetWarning));
  EXPECT_EQ(SaveData::Instance->Coins, coins);
  EXPECT_EQ(SaveData::Instance->Level, 4);
}

}  // namespace
}  // namespace airtime::testing
