/*
 * Checks that data files are written, read and deleted by name below the data directory, and that
 * a name which could lead out of it is refused by all three calls. The fixture points the shared
 * data directory into a temporary one and captures the log, so a test can check both the disk and
 * what was reported. The plain tests cover how paths are joined and how the default directory
 * follows the environment.
 */
#include "platform/storage/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/data_directory.h"
#include "platform/storage/path.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

class DataFilesTest : public ::testing::Test {
 protected:
  // The "data" folder is not made here, so the first write has to create it.
  DataFilesTest() { DataDirectory::SetPath((dir.Path() / "data").string()); }
  ~DataFilesTest() override { DataDirectory::SetPath(""); }
  testing::TempDir dir;
  ScopedLogCapture log;
};

TEST_F(DataFilesTest, WriteReadExistsDeleteCreatingTheDirectory) {
  EXPECT_FALSE(DataFiles::Exists("SavedGame.json"));
  EXPECT_FALSE(DataFiles::ReadAllText("SavedGame.json").has_value());
  ASSERT_TRUE(DataFiles::WriteAllText("SavedGame.json", "{}"));
  EXPECT_TRUE(DataFiles::Exists("SavedGame.json"));
  EXPECT_EQ(DataFiles::ReadAllText("SavedGame.json").value_or(""), "{}");
  EXPECT_EQ(testing::ReadFile(PathJoin(DataDirectory::Path(), "SavedGame.json")), "{}");
  ASSERT_TRUE(DataFiles::WriteAllText("slot/a.json", "x"));
  EXPECT_TRUE(DataFiles::Delete("SavedGame.json"));
  EXPECT_FALSE(DataFiles::Exists("SavedGame.json"));
  // Deleting a file that is already gone counts as success.
  EXPECT_TRUE(DataFiles::Delete("SavedGame.json"));
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(DataFilesTest, NamesThatLeaveTheDirectoryAreRefused) {
  // From the data folder, "../x" and "a/../../x" both lead to this path, so one check at the end
  // covers them and the absolute name.
  const std::string outside = (dir.Path() / "x").string();
  // The NUL case gives its length, 3; without it the string would end at the NUL and become plain
  // "x".
  const std::pair<std::string, const char*> cases[] = {
      {"../x", "contains \"..\""},
      {"a/../../x", "contains \"..\""},
      {"..", "contains \"..\""},
      {outside, "is an absolute path"},
      {"/etc/x", "is an absolute path"},
      {std::string("x\0y", 3), "NUL"},
      {"", "is empty"},
      {"a//b", "empty path component"},
      {"dir/", "ends with '/'"},
  };
  for (const auto& [name, reason] : cases) {
    log->Clear();
    EXPECT_FALSE(DataFiles::WriteAllText(name, "escaped")) << name;
    EXPECT_FALSE(DataFiles::ReadAllText(name).has_value()) << name;
    EXPECT_FALSE(DataFiles::Delete(name)) << name;
    // One refusal from each of the three calls; clearing the log first keeps the counts per name.
    EXPECT_EQ(log->Count("Refused data file name"), 3) << name;
    EXPECT_EQ(log->Count(reason), 3) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "dir"));
}

TEST(Path, JoinUsesOneSlash) {
  EXPECT_EQ(PathJoin("/data/airtime", "SavedGame.json"), "/data/airtime/SavedGame.json");
  EXPECT_EQ(PathJoin("/data/airtime/", "/SavedGame.json"), "/data/airtime/SavedGame.json");
  EXPECT_EQ(PathJoin("/", "x"), "/x");
  EXPECT_EQ(PathJoin("", "x"), "x");
  EXPECT_EQ(PathJoin("a", ""), "a");
}

TEST(DataDirectoryDefault, FollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-home", 1);
  EXPECT_EQ(DataDirectory::DefaultPath(), "/tmp/xdg-home/airtime");
  setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as the XDG rules say
  EXPECT_EQ(DataDirectory::DefaultPath(), PathJoin(std::getenv("HOME"), ".local/share/airtime"));
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace airtime
