#include "platform/storage/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <functional>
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
    EXPECT_EQ(disk.GetInt(c.key, 99), c.value);
  }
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
    held.entered.get_future().wait();
    EXPECT_FALSE(std::filesystem::exists(File()));
    Preferences::SetInt("RateUs", 1);  // queued behind it
    held.release.set_value();
    Preferences::WaitForPendingWrite();
  }
  PreferencesStore disk(File());
  ASSERT_TRUE(disk.Load());
  EXPECT_EQ(disk.GetInt("IsFirsttime"), 1);
  EXPECT_EQ(disk.GetInt("RateUs"), 1);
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

// Each damaged file is kept under a name of its own (an older kept file is never replaced), and the
// game goes on with fresh preferences.
TEST_F(PreferencesTest, DamagedFileIsKeptAsideUnderAFreeNameAndTheStoreStartsEmpty) {
  const char* damaged[] = {"{\"RateUs\": 1", "", "[1, 2]", "\x01\xFF", "\"RateUs\""};
  std::filesystem::create_directory(File() + ".damaged-3");  // a name taken by a directory is skipped
  const char* keptAs[] = {".damaged", ".damaged-2", ".damaged-4", ".damaged-5", ".damaged-6"};
  for (size_t i = 0; i < std::size(damaged); ++i) {
    const char* text = damaged[i];
    log->Clear();
    testing::WriteFile(File(), text);
    EXPECT_FALSE(Preferences::Reload()) << text;
    EXPECT_FALSE(Preferences::HasKey("RateUs"));
    EXPECT_EQ(log->Entries().size(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Preferences file " + File() + " is damaged")) << text;
    EXPECT_TRUE(log->Contains(LogLevel::Error, "the old file is kept as " + File() + keptAs[i])) << text;
    EXPECT_EQ(testing::ReadFile(File() + keptAs[i]), text);
    Preferences::SetInt("IsFirsttime", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("IsFirsttime"), 1);
  }
  EXPECT_TRUE(std::filesystem::is_directory(File() + ".damaged-3"));
}

// Something at the path that cannot be read as a preferences file is moved aside whole, never
// overwritten by the fresh values.
TEST_F(PreferencesTest, UnreadableFileIsKeptAsideNotOverwritten) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }, "a directory, not a file"},
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"17 MB file",
       [](const std::string& p) {
         testing::WriteFile(p, "{}");
         std::filesystem::resize_file(p, size_t{17} << 20);
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    testing::TempDir here;
    DataDirectory::SetPath(here.Path().string());
    const std::string file = here.File("preferences.json");
    c.make(file);
    log->Clear();
    EXPECT_FALSE(Preferences::Reload()) << c.what;
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Preferences file " + file + " cannot be read")) << c.what;
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.reason)) << c.what;
    EXPECT_TRUE(log->Contains(LogLevel::Error, "kept as " + file + ".damaged")) << c.what;
    EXPECT_EQ(log->Entries().size(), 1u) << c.what;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file + ".damaged"))) << c.what;
    Preferences::SetInt("IsFirsttime", 1);
    EXPECT_TRUE(testing::ReadFile(file).find("IsFirsttime") != std::string::npos) << c.what;
  }
}

// When the file cannot be moved either, the game plays on with values in memory and never writes
// over it.
TEST_F(PreferencesTest, AFileThatCannotBeKeptAsideIsLeftAloneAndNotWritten) {
  testing::WriteFile(File(), "{\"RateUs\": ");
  FaultInjectingFileOps faults;
  faults.FailAt(FileStep::Rename, EACCES);
  {
    ScopedFileOps scope(&faults);
    EXPECT_FALSE(Preferences::Reload());
  }
  EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot be kept aside"));
  Preferences::SetInt("RateUs", 3);
  EXPECT_EQ(Preferences::GetInt("RateUs"), 3) << "the game plays on with the value in memory";
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(testing::ReadFile(File()), "{\"RateUs\": ");
  EXPECT_FALSE(std::filesystem::exists(File() + ".damaged"));
}

// One line of the log never holds a hostile file's huge value or key.
TEST_F(PreferencesTest, AHugeValueOrKeyIsCutInTheMessage) {
  const std::string huge(1 << 20, 'x');
  testing::WriteFile(File(), "{\"" + huge + "\": 1, \"RateUs\": \"" + huge + "\", \"Ok\": 2}");
  EXPECT_TRUE(Preferences::Reload());
  EXPECT_EQ(Preferences::GetInt("Ok"), 2);
  ASSERT_EQ(log->Count("not a 32-bit integer; ignored"), 1);
  for (const auto& entry : log->Entries()) {
    EXPECT_LT(entry.text.size(), 400u);
    EXPECT_NE(entry.text.find("(1048578 bytes)"), std::string::npos) << entry.text;
  }
}

TEST_F(PreferencesTest, MembersThatAreNotIntsAreSkipped) {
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
  EXPECT_TRUE(Preferences::Store().Changed());
  ASSERT_TRUE(Preferences::SaveIfChanged());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("RateUs"), 2);
}

}  // namespace
}  // namespace airtime
