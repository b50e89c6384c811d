/*
 * Checks that WriteFileAtomic replaces a file whole or leaves the old content in place. Injected
 * faults make one step of the write fail at a time, after which the tests look at the target, the
 * directory and the log, and then write again without faults. A last test covers temporary files
 * left beside the target and their removal by RemoveStaleTemporaryFiles. The steps are replaced
 * through a scope object, so the faults apply just to the write inside its block.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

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

// The bool from IsTemporaryFileName adds 0 or 1 to the count.
int TemporaryFilesIn(const std::filesystem::path& dir) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    count += IsTemporaryFileName(entry.path().filename().string());
  return count;
}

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
  // Proves the step was really reached. Without this, a write that skipped the fsync altogether
  // could not be told from one that handled its failure.
  EXPECT_EQ(faults.FailuresInjected(), 1);
  if (GetParam().step == FileStep::FsyncDirectory) {
    // The rename has happened and cannot be taken back: the file is whole, only its durability
    // is in doubt, and that is reported.
    EXPECT_EQ(testing::ReadFile(path), NewRecord());
  } else {
    EXPECT_EQ(testing::ReadFile(path), old);
  }
  EXPECT_EQ(TemporaryFilesIn(dir.Path()), 0);
  auto entries = log->Entries();
  // One failed write gives one error, which has to name both the file and the step that failed;
  // ASSERT guards the reads of entry 0.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, LogLevel::Error);
  EXPECT_NE(entries[0].text.find(path), std::string::npos) << entries[0].text;
  EXPECT_NE(entries[0].text.find(std::string(FileStepName(GetParam().step)) + " failed"), std::string::npos)
      << entries[0].text;

  // The added "2" makes this content differ from what the directory fsync case has already left in
  // the file, so a write that did nothing would be noticed.
  ASSERT_TRUE(WriteFileAtomic(path, NewRecord() + "2"));
  EXPECT_EQ(testing::ReadFile(path), NewRecord() + "2");
}

INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFault,
                         ::testing::Values(Fault{FileStep::Open, EACCES}, Fault{FileStep::Write, EIO},
                                           Fault{FileStep::Write, ENOSPC}, Fault{FileStep::Fsync, EIO},
                                           Fault{FileStep::Close, EIO}, Fault{FileStep::Rename, EXDEV},
                                           Fault{FileStep::FsyncDirectory, EIO}),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, so spaces are
                           // taken out of the step name. The error number keeps the two Write
                           // cases, EIO and ENOSPC, apart; equal names are not allowed.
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
  // The record is 65536 + 3 = 65539 bytes long, so running out of space after 4096 leaves a partly
  // written temporary file, not an empty one.
  faults.FailWriteAfter(4096, ENOSPC);
  {
    ScopedFileOps scope(&faults);
    EXPECT_FALSE(WriteFileAtomic(path, NewRecord()));
  }
  EXPECT_EQ(testing::ReadFile(path), "old");
  EXPECT_EQ(TemporaryFilesIn(dir.Path()), 0);
  EXPECT_EQ(log->Count("No space left on device"), 1);
  ASSERT_TRUE(WriteFileAtomic(path, NewRecord()));
  EXPECT_EQ(testing::ReadFile(path), NewRecord());
}

// Whatever an earlier crash or another program left beside the file, under the old fixed name or
// one like ours, a write still succeeds and touches none of it; the clean-up at start-up removes
// our own leftovers (files and links) but never a directory.
TEST(AtomicWrite, LeftoversBesideTheFileNeitherBlockAWriteNorSurviveTheCleanUp) {
  testing::TempDir dir, elsewhere;
  const std::string path = dir.File("prefs.json");
  testing::WriteFile(elsewhere.File("target"), "not ours");
  // The leftovers cover different cases: a directory under the old fixed name, a directory and a
  // link under names of the present pattern, and a file with this process's own id, which a new
  // write might pick for itself.
  std::filesystem::create_directory(path + ".tmp");
  std::filesystem::create_directory(path + ".tmp-1-1");
  std::filesystem::create_symlink(elsewhere.File("target"), path + ".tmp-1-2");
  testing::WriteFile(path + ".tmp-" + std::to_string(::getpid()) + "-1", "torn half of an earlier write");
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  ASSERT_TRUE(WriteFileAtomic(path, "newer"));
  EXPECT_EQ(testing::ReadFile(path), "newer");
  EXPECT_EQ(testing::ReadFile(elsewhere.File("target")), "not ours");

  // The two removed are the link and the file with our process id. "prefs.json.tmp" does not fit
  // the pattern, and "prefs.json.tmp-1-1" fits but is a directory. Removing the link must not
  // touch its target, which is read again below.
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path().string()), 2);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    left.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"prefs.json", "prefs.json.tmp", "prefs.json.tmp-1-1"}));
  EXPECT_EQ(testing::ReadFile(elsewhere.File("target")), "not ours");
  // The pattern needs two numbers after ".tmp-": "4242-7" fits, a bare ".tmp" has none, and "x-7"
  // fails on its first part.
  EXPECT_TRUE(IsTemporaryFileName("SavedGame.json.tmp-4242-7"));
  EXPECT_FALSE(IsTemporaryFileName("SavedGame.json.tmp"));
  EXPECT_FALSE(IsTemporaryFileName("SavedGame.json.tmp-x-7"));
}

}  // namespace
}  // namespace airtime
