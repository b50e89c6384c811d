#include "platform/storage/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

using testing::TempDir;

// Everything at a path the game may be pointed at: only a regular file within the cap is read, and
// nothing blocks (a FIFO without a writer, an endless device) or reads a directory as empty.
TEST(RegularFile, ReadsOnlyARegularFileWithinTheCap) {
  TempDir dir;
  struct Case {
    const char* what;
    std::function<std::string()> make;  // returns the path
    size_t cap;
    FileReadStatus status;
    const char* reason;
  };
  const Case cases[] = {
      {"file", [&] { return testing::WriteFile(dir.File("a"), "abc"), dir.File("a"); }, 3, FileReadStatus::Ok, ""},
      {"empty", [&] { return testing::WriteFile(dir.File("e"), ""), dir.File("e"); }, 3, FileReadStatus::Ok, ""},
      {"missing", [&] { return dir.File("none"); }, 3, FileReadStatus::Missing, "no such file"},
      {"too large", [&] { return testing::WriteFile(dir.File("b"), "abcd"), dir.File("b"); }, 3,
       FileReadStatus::TooLarge, "larger than 3 bytes"},
      {"directory", [&] { return dir.Path().string(); }, 3, FileReadStatus::NotRegular, "a directory"},
      {"fifo", [&] { return ::mkfifo(dir.File("f").c_str(), 0600), dir.File("f"); }, 3, FileReadStatus::NotRegular,
       "not a regular file"},
      {"device", [] { return std::string("/dev/zero"); }, 3, FileReadStatus::NotRegular, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileRead read = ReadRegularFile(c.make(), c.cap);
    EXPECT_EQ(read.status, c.status);
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
  }
  EXPECT_EQ(ReadRegularFile(dir.File("a")).text, "abc");
  EXPECT_EQ(ReadRegularFile(dir.File("e")).text, "");
}

}  // namespace
}  // namespace airtime
