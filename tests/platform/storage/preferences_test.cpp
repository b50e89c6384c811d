/*
 * Checks when preference changes reach the disk and what survives a failed write or a damaged
 * file. Preferences is shared by the whole process, so the fixture points it at a temporary
 * directory and reloads it around each test. The tests set values and then look past its memory,
 * by reading the file, loading a second store from it or calling Reload. Scoped replacements of
 * the file operations delay or fail single steps.
 */
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>

#include "platform/storage/data_directory.h"
#include "platform/storage/file_ops.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    DataDirectory::SetPath(dir.Path().string());
    // Has to follow SetPath: it drops values left from an earlier test and reads from the new
    // directory.
    Preferences::Reload();
  }
  ~PreferencesTest() override {
    DataDirectory::SetPath("");
    Preferences::Reload();
  }
  std::string File() const { return dir.File("preferences.json"); }

  testing::TempDir dir;
  ScopedLogCapture log;
};

// Every change is on disk when the call returns, whatever the key (the game's own and those the
// settings add): a start after a crash finds it without any save call.
TEST_F(PreferencesTest, EveryChangeIsOnDiskAtOnce) {
  EXPECT_FALSE(Preferences::HasKey("IsFirsttime"));
  EXPECT_EQ(Preferences::GetInt("RateUs"), 0);
  EXPECT_EQ(Preferences::GetInt("RateUs", 7), 7);
  struct Change {
    const char* key;
    int value;
  };
  for (const Change& c : {Change{"IsFirsttime", 1}, Change{"RateUs", 1}, Change{"LoadingAdSkip", -3},
                          Change{"MusicVolume", 80}, Change{"RateUs", 0}}) {
    SCOPED_TRACE(c.key);
    Preferences::SetInt(c.key, c.value);
    EXPECT_FALSE(Preferences::Store().Changed());
    PreferencesStore disk(File());
    ASSERT_TRUE(disk.Load());
    // The default 99 is none of the values set, so a key missing from the file fails here.
    EXPECT_EQ(disk.GetInt(c.key, 99), c.value);
  }
  // Keys come out sorted, not in the order they were set, and RateUs keeps its entry when its
  // second value is 0.
  EXPECT_EQ(testing::ReadFile(File()),
            "{\n  \"IsFirsttime\": 1,\n  \"LoadingAdSkip\": -3,\n  \"MusicVolume\": 80,\n  \"RateUs\": 0\n}\n");

  Preferences::DeleteKey("LoadingAdSkip");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("LoadingAdSkip"));
  EXPECT_EQ(Preferences::GetInt("MusicVolume"), 80);
  Preferences::DeleteAll();
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("IsFirsttime"));
  EXPECT_TRUE(log->Entries().empty());
}

// Holds the write thread inside its rename until the test lets it go.
class HeldRename final : public FileOps {
 public:
  int Rename(const char* from, const char* to) override {
    // Only the first rename is held. Later ones must pass straight through, since a second
    // set_value on the same promise would throw.
    if (renames++ == 0) {
      entered.set_value();
      release.get_future().wait();
    }
    return FileOps::Rename(from, to);
  }
  std::promise<void> entered, release;
  std::atomic<int> renames{0};
};

// In the running game a change returns before its write: the disk work is on the write thread.
TEST_F(PreferencesTest, OnTheWriteThreadAChangeReturnsBeforeItsWriteAndIsOnDiskAfterTheWait) {
  Preferences::WriteInBackground(true);
  HeldRename held;
  {
    ScopedFileOps scope(&held);
    Preferences::SetInt("IsFirsttime", 1);  // returns while the thread is held in the rename
    // Without this wait the file could be absent merely because the thread had not got to it yet.
    held.entered.get_future().wait();
    EXPECT_FALSE(std::filesystem::exists(File()));
    Preferences::SetInt("RateUs", 1);  // queued behind it
    held.release.set_value();
    // Waits inside the scope, so the queued writes are done before the held operations are taken
    // away.
    Preferences::WaitForPendingWrite();
  }
  PreferencesStore disk(File());
  ASSERT_TRUE(disk.Load());
  EXPECT_EQ(disk.GetInt("IsFirsttime"), 1);
  EXPECT_EQ(disk.GetInt("RateUs"), 1);
  // The mode is shared too; left on, it would carry over into later tests.
  Preferences::WriteInBackground(false);
}

// A write the thread could not make is made again at quit, where the result is reported.
TEST_F(PreferencesTest, AWriteLostOnTheThreadIsMadeAgainAtQuit) {
  Preferences::WriteInBackground(true);
  FaultInjectingFileOps faults;
  faults.FailAt(FileStep::Rename, EIO);
  {
    ScopedFileOps scope(&faults);
    Preferences::SetInt("IsFirsttime", 1);
    Preferences::WaitForPendingWrite();
  }
  // The thread tried once and left the value unsaved; SaveIfChanged below writes it with the real
  // file operations.
  EXPECT_EQ(faults.FailuresInjected(), 1);
  EXPECT_FALSE(std::filesystem::exists(File()));
  ASSERT_TRUE(Preferences::SaveIfChanged());
  Preferences::WriteInBackground(false);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("IsFirsttime"), 1);
}

TEST_F(PreferencesTest, NothingChangedWritesNothingAtQuit) {
  ASSERT_TRUE(Preferences::SaveIfChanged());
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PreferencesTest, DamagedFileIsReportedAndReplacedByAnEmptyStore) {
  // An array and a bare string are valid JSON, but the file must hold an object.
  const char* damaged[] = {"{\"RateUs\": 1", "", "[1, 2]", "\x01\xFF", "\"RateUs\""};
  for (const char* text : damaged) {
    log->Clear();
    testing::WriteFile(File(), text);
    EXPECT_FALSE(Preferences::Reload()) << text;
    EXPECT_FALSE(Preferences::HasKey("RateUs"));
    EXPECT_EQ(log->Entries().size(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Preferences file " + File() + " is damaged")) << text;
    // The damaged text is kept beside the file, and each round replaces the copy from the round
    // before.
    EXPECT_EQ(testing::ReadFile(File() + ".damaged"), text);
    Preferences::SetInt("IsFirsttime", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("IsFirsttime"), 1);
  }
}

TEST_F(PreferencesTest, MembersThatAreNotIntsAreSkipped) {
  // 1e3 is a whole number but written as a float, and 9999999999 is above the 32-bit limit of
  // 2147483647. Bad members are skipped one by one, so RateUs still loads.
  testing::WriteFile(File(), R"({"RateUs": 1, "IsFirsttime": "yes", "LoadingAdSkip": 1e3, "Big": 9999999999})");
  EXPECT_TRUE(Preferences::Reload());
  EXPECT_EQ(Preferences::GetInt("RateUs"), 1);
  EXPECT_FALSE(Preferences::HasKey("IsFirsttime"));
  EXPECT_FALSE(Preferences::HasKey("LoadingAdSkip"));
  EXPECT_FALSE(Preferences::HasKey("Big"));
  EXPECT_EQ(log->Count("not a 32-bit integer; ignored"), 3);
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFileAndTheValuesInMemory) {
  Preferences::SetInt("RateUs", 1);
  const std::string before = testing::ReadFile(File());
  FaultInjectingFileOps faults;
  faults.FailWriteAfter(3, ENOSPC);
  {
    ScopedFileOps scope(&faults);
    Preferences::SetInt("RateUs", 2);
    EXPECT_FALSE(Preferences::Save()) << "the retry fails on the full disk too";
  }
  EXPECT_EQ(testing::ReadFile(File()), before);
  EXPECT_EQ(Preferences::GetInt("RateUs"), 2);
  // The change stays marked as unsaved after both failed attempts, which is what makes
  // SaveIfChanged write it afterwards.
  EXPECT_TRUE(Preferences::Store().Changed());
  ASSERT_TRUE(Preferences::SaveIfChanged());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("RateUs"), 2);
}

}  // namespace
}  // namespace airtime
