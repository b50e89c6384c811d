#include "platform/storage/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST_F(PreferencesTest, SurviveARestart) {
  EXPECT_FALSE(Preferences::HasKey("IsFirsttime"));
  EXPECT_EQ(Preferences::GetInt("RateUs"), 0);
  EXPECT_EQ(Preferences::GetInt("RateUs", 7), 7);
  Preferences::SetInt("IsFirsttime", 1);
  Preferences::SetInt("RateUs", 1);
  Preferences::SetInt("LoadingAdSkip", -3);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(testing::ReadFile(File()), "{\n  \"IsFirsttime\": 1,\n  \"LoadingAdSkip\": -3,\n  \"RateUs\": 1\n}\n");

  Preferences::SetInt("RateUs", 0);  // not saved: lost at the "crash" below
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("IsFirsttime"), 1);
  EXPECT_EQ(Preferences::GetInt("RateUs"), 1);
  EXPECT_EQ(Preferences::GetInt("LoadingAdSkip"), -3);

  Preferences::DeleteKey("LoadingAdSkip");
  EXPECT_TRUE(Preferences::SaveIfChanged());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("LoadingAdSkip"));
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(PreferencesTest, NothingChangedWritesNothingAtQuit) {
  ASSERT_TRUE(Preferences::SaveIfChanged());
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PreferencesTest, DamagedFileIsReportedAndReplacedByAnEmptyStore) {
  const char* damaged[] = {"{\"RateUs\": 1", "", "[1, 2]", "\x01\xFF", "\"RateUs\""};
  for (const char* text : damaged) {
    log->Clear();
    testing::WriteFile(File(), text);
    EXPECT_FALSE(Preferences::Reload()) << text;
    EXPECT_FALSE(Preferences::HasKey("RateUs"));
    EXPECT_EQ(log->Entries().size(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Preferences file " + File() + " is damaged")) << text;
    EXPECT_EQ(testing::ReadFile(File() + ".damaged"), text);
    Preferences::SetInt("IsFirsttime", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("IsFirsttime"), 1);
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

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndTheValuesInMemory) {
  Preferences::SetInt("RateUs", 1);
  ASSERT_TRUE(Preferences::Save());
  const std::string before = testing::ReadFile(File());
  Preferences::SetInt("RateUs", 2);
  FaultInjectingFileOps faults;
  faults.FailWriteAfter(3, ENOSPC);
  {
    ScopedFileOps scope(&faults);
    EXPECT_FALSE(Preferences::Save());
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
