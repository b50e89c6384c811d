// A crash at any moment of a save loses at most the save in progress: a helper process saves in a
// loop and is killed (SIGKILL) after a random short time, again and again; every start after a
// kill must load the last or the one-before-last saved value, never a new game or a torn file.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/path.h"
#include "platform/storage/preferences.h"
#include "tests/reliability/kill_run.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

constexpr int kKills = 500;
constexpr int kMaxDelayMicros = 20'000;

// What one run of the helper printed before it was killed.
struct RunOutput {
  std::optional<long> start;  // the value its start-up loaded
  std::optional<long> saved;  // the last value whose save had returned
  int saves = 0;
  bool killed = false;  // ended by our SIGKILL, not by a fault it found itself
};

RunOutput RunSaveLoop(const std::string& mode, const std::string& dir, bool afterStart,
                      std::chrono::microseconds delay) {
  KillPlan plan;
  plan.argv = {AIRTIME_SAVE_LOOP, mode, dir};
  // The delay counts from the helper's first completed save, so a slow start or a slow disk (a
  // sanitizer build, a loaded machine) still puts the kill among the saves; without waiting, the
  // kill may land in the start-up's own load.
  if (afterStart)
    plan.readUntil = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n') >= 2; };
  plan.delay = delay;
  KilledRun killed = RunAndKill(plan);
  RunOutput run;
  run.killed = killed.killed;

  std::istringstream lines(killed.output);
  std::string word;
  long value = 0;
  while (lines >> word >> value) {
    if (word == "start") run.start = value;
    if (word == "saved") {
      run.saved = value;
      ++run.saves;
    }
  }
  return run;
}

// How a store is read back at the next start: the value found, or nullopt after a fault (logged
// into the capture the caller checks).
struct StoreCase {
  const char* mode;
  const char* file;
  std::optional<long> (*load)(const std::string& dir);
};

std::optional<long> LoadSave(const std::string& dir) {
  DataDirectory::SetPath(dir);
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  long coins = SaveData::Instance->Coins;
  SaveData::Instance.reset();
  DataDirectory::SetPath("");
  return coins;
}

std::optional<long> LoadPreferences(const std::string& dir) {
  PreferencesStore store(PathJoin(dir, Preferences::kFileName));
  if (!store.Load()) return std::nullopt;
  if (store.HasKey("Counter") && store.GetInt("IsFirsttime") != 1) return std::nullopt;
  return store.GetInt("Counter");
}

class CrashDuringSave : public ::testing::TestWithParam<StoreCase> {};

TEST_P(CrashDuringSave, EveryStartLoadsTheLastOrTheOneBeforeLastSave) {
  TempDir dir;
  const std::string path = dir.File(GetParam().file);
  std::mt19937 random(20240615);
  std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);

  long loaded = 0;  // what the previous start found
  int killedBeforeFirstSave = 0, newerThanPrinted = 0, tornTemporaries = 0, saves = 0, kills = 0;
  int waitedRounds = 0;
  for (int round = 0; round < kKills; ++round) {
    // One kill in ten may fall into the start-up itself.
    const bool afterFirstSave = round % 10 != 0;
    RunOutput run =
        RunSaveLoop(GetParam().mode, dir.Path().string(), afterFirstSave, std::chrono::microseconds(delay(random)));
    ASSERT_TRUE(run.killed) << "round " << round << ": the helper stopped by itself (see its stderr)";
    ++kills;
    if (run.start) {
      ASSERT_EQ(*run.start, loaded) << "round " << round << ": its start-up loaded another value";
    }
    // A round without a completed save brought no new data: the store must still hold what the
    // previous start found (or one more, a save whose rename beat the kill but not the print).
    if (!run.saved) ++killedBeforeFirstSave;
    if (afterFirstSave) {
      ++waitedRounds;
      ASSERT_GE(run.saves, 1) << "round " << round << ": killed before the save it waited for";
    }
    saves += run.saves;
    long printed = run.saved.value_or(loaded);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (IsTemporaryFileName(entry.path().filename().string())) {
        ++tornTemporaries;
        std::filesystem::remove(entry.path());  // as the game's start-up does, under its lock
      }

    ScopedLogCapture log;
    std::optional<long> now = GetParam().load(dir.Path().string());
    ASSERT_TRUE(now) << "round " << round << ": the store was damaged";
    for (const LogEntry& entry : log->Entries()) {
      ASSERT_EQ(entry.level, LogLevel::Info) << "round " << round << ": " << entry.text;
    }
    ASSERT_TRUE(*now == printed || *now == printed + 1)
        << "round " << round << ": found " << *now << " after the helper had saved " << printed;
    if (*now == printed + 1) ++newerThanPrinted;
    loaded = *now;
  }
  EXPECT_EQ(kills, kKills);
  // The kills must really fall among the saves, some inside a write. How many saves a round holds
  // depends on the disk and the load; every round that waited for one holds at least one.
  EXPECT_GE(saves, waitedRounds);
  EXPECT_GE(waitedRounds, kKills * 9 / 10);
  EXPECT_GT(tornTemporaries, 0);
  std::cout << GetParam().mode << ": " << kills << " kills survived, " << saves << " saves completed, final value "
            << loaded << "; killed before its first save " << killedBeforeFirstSave
            << ", file newer than the last printed save " << newerThanPrinted << ", a temporary file left mid-write "
            << tornTemporaries << "\n";
  RecordProperty("kills", kills);
  RecordProperty("saves", saves);
  RecordProperty("torn_temporaries", tornTemporaries);
}

INSTANTIATE_TEST_SUITE_P(Stores, CrashDuringSave,
                         ::testing::Values(StoreCase{"save", "SavedGame.json", LoadSave},
                                           StoreCase{"prefs", "preferences.json", LoadPreferences}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace airtime::testing
