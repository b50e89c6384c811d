// A kill at any moment of a records or ghost write loses at most the write in progress: a helper
// writes in a loop and is killed (SIGKILL) after a random short time, 500 times per file; every
// load after a kill finds the last or the one-before-last written record, whole, with no fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "gameplay/records/ghost_store.h"
#include "gameplay/records/level_records.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "tests/gameplay/records/ghost_sample_run.h"
#include "tests/reliability/kill_run.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

constexpr int kKills = 500;
constexpr int kMaxDelayMicros = 3'000;

// The value the next start finds, or nullopt when the file was damaged or not whole.
std::optional<long> LoadRecords() {
  LevelRecords::Forget();
  LevelRecords::Load();
  long tries = LevelRecords::Current().Get(1, 1).tries;
  LevelRecords::Forget();
  return tries;
}

std::optional<long> LoadGhost() {
  std::optional<GhostRecording> ghost = ghost_store::LoadBest(1, 1, 0);
  if (!ghost) return 0;
  // Whole means every sample is the one written, not only the right length.
  for (size_t i = 0; i < ghost->SampleCount(); ++i)
    if (glm::distance(ghost->Sample(i).position, SamplePose(i).position) > 1e-4f) return std::nullopt;
  return static_cast<long>(ghost->SampleCount());
}

struct KillCase {
  const char* mode;
  std::optional<long> (*load)();
};

class KilledWhileWriting : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledWhileWriting, EveryLoadFindsTheLastOrTheOneBeforeLastWrite) {
  TempDir dir;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);
  long loaded = 0;
  int writes = 0, torn = 0;
  for (int round = 0; round < kKills; ++round) {
    KillPlan plan;
    plan.argv = {AIRTIME_RECORDS_LOOP, GetParam().mode, dir.Path().string()};
    plan.withStderr = true;
    // From the first completed write, so the kill falls among the writes, not in the start-up.
    plan.readUntil = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n') >= 2; };
    plan.delay = std::chrono::microseconds(delay(random));
    KilledRun run = RunAndKill(plan);
    ASSERT_TRUE(run.killed) << "round " << round << ": the helper stopped by itself: " << run.output;
    std::istringstream lines(run.output);
    std::string word;
    long value = 0, printed = loaded;
    while (lines >> word >> value) {
      if (word == "start") {
        ASSERT_EQ(value, loaded) << "round " << round << ": its start found another record";
      }
      if (word == "saved") {
        printed = value;
        ++writes;
      }
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (IsTemporaryFileName(entry.path().filename().string())) {
        ++torn;
        std::filesystem::remove(entry.path());  // as the game's start-up does
      }
    DataDirectory::SetPath(dir.Path().string());
    ScopedLogCapture log;
    std::optional<long> now = GetParam().load();
    DataDirectory::SetPath("");
    ASSERT_TRUE(now) << "round " << round << ": the file did not load whole";
    for (const LogEntry& entry : log->Entries())
      ASSERT_EQ(entry.level, LogLevel::Info) << "round " << round << ": " << entry.text;
    ASSERT_TRUE(*now == printed || *now == printed + 1)
        << "round " << round << ": found " << *now << " after the helper had written " << printed;
    loaded = *now;
  }
  EXPECT_GE(writes, kKills);
  std::cout << GetParam().mode << ": " << kKills << " kills, " << writes << " writes completed, " << torn
            << " temporary files left mid-write\n";
}

INSTANTIATE_TEST_SUITE_P(RecordsAndGhosts, KilledWhileWriting,
                         ::testing::Values(KillCase{"records", LoadRecords}, KillCase{"ghost", LoadGhost}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace airtime::testing
