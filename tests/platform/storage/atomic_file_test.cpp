#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/storage/file_ops.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

struct Fault {
  FileStep step;
  int error;
};

class AtomicWriteFault : public ::testing::TestWithParam<Fault> {
 protected:
  testing::TempDir dir;
  ScopedLogCapture log;
};

// A record big enough to need several writes if the disk fills part way.
std::string NewRecord() { return std::string(64 * 1024, 'n') + "end"; }

TEST_P(AtomicWriteFault, OldContentStaysAndTheNextWriteIsWhole) {
  const std::string path = dir.File("SavedGame.json");
  const std::string old = "{\n  \"coins\": 5\n}";
  ASSERT_TRUE(WriteFileAtomic(path, old));

  FaultInjectingFileOps faults;
  faults.FailAt(GetParam().step, GetParam().error);
  {
    ScopedFileOps scope(&faults);
    EXPECT_FALSE(WriteFileAtomic(path, NewRecord()));
  }
  EXPECT_EQ(faults.FailuresInjected(), 1);
  if (GetParam().step == FileStep::FsyncDirectory) {
    // The rename has happened and cannot be taken back: the file is whole, only its durability
    // is in doubt, and that is reported.
    EXPECT_EQ(testing::ReadFile(path), NewRecord());
  } else {
    EXPECT_EQ(testing::ReadFile(path), old);
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  auto entries = log->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, LogLevel::Error);
  EXPECT_NE(entries[0].text.find(path), std::string::npos) << entries[0].text;
  EXPECT_NE(entries[0].text.find(std::string(FileStepName(GetParam().step)) + " failed"), std::string::npos)
      << entries[0].text;

  ASSERT_TRUE(WriteFileAtomic(path, NewRecord() + "2"));
  EXPECT_EQ(testing::ReadFile(path), NewRecord() + "2");
}

INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFault,
                         ::testing::Values(Fault{FileStep::Open, EACCES}, Fault{FileStep::Write, EIO},
                                           Fault{FileStep::Write, ENOSPC}, Fault{FileStep::Fsync, EIO},
                                           Fault{FileStep::Close, EIO}, Fault{FileStep::Rename, EXDEV},
                                           Fault{FileStep::FsyncDirectory, EIO}),
                         [](const auto& info) {
                           std::string name = FileStepName(info.param.step);
                           std::erase(name, ' ');
                           return name + "_" + std::to_string(info.param.error);
                         });

TEST(AtomicWrite, DiskFullPartWayLeavesTheOldFile) {
  testing::TempDir dir;
  ScopedLogCapture log;
  const std::string path = dir.File("SavedGame.json");
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  FaultInjectingFileOps faults;
  faults.FailWriteAfter(4096, ENOSPC);
  {
    ScopedFileOps scope(&faults);
    EXPECT_FALSE(WriteFileAtomic(path, NewRecord()));
  }
  EXPECT_EQ(testing::ReadFile(path), "old");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_EQ(log->Count("No space left on device"), 1);
  ASSERT_TRUE(WriteFileAtomic(path, NewRecord()));
  EXPECT_EQ(testing::ReadFile(path), NewRecord());
}

TEST(AtomicWrite, StaleTemporaryFileFromACrashIsReplaced) {
  testing::TempDir dir;
  const std::string path = dir.File("prefs.json");
  testing::WriteFile(path + ".tmp", "torn half of an earlier write that was much longer");
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(testing::ReadFile(path), "new");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace
}  // namespace airtime
