// The records file and the ghost files: what is written reads back the same; a file edited, cut
// short or from a newer game is detected, kept aside and reset with a warning, and the save file
// stays byte for byte as it was. Medal times and the win panel's figures.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "gameplay/records/ghost_store.h"
#include "gameplay/records/level_records.h"
#include "gameplay/records/medals.h"
#include "persistence/quon_save_load.h"
#include "persistence/record_file.h"
#include "persistence/save_data.h"
#include "platform/storage/data_directory.h"
#include "tests/gameplay/records/ghost_sample_run.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

// Gives each test a temporary data directory holding one finished save file, whose bytes are kept
// in saveBytes so a test can prove that record and ghost work never touched it. LevelRecords,
// SaveData and the data path are shared by the whole process, so both ends of a test reset them.
class RecordsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDirectory::SetPath(dir.Path().string());
    LevelRecords::Forget();
    // A save file beside the records, as every game has.
    SaveData::Instance = std::make_shared<SaveData>();
    Quon_SaveLoad::LoadProgress();
    SaveData::Instance->Coins = 1234;
    Quon_SaveLoad::SaveProgress();
    // Until the pending save has finished, the bytes read next could be missing or incomplete.
    Quon_SaveLoad::WaitForPendingSave();
    saveBytes = ReadFile(dir.File(Quon_SaveLoad::kFileName));
  }
  void TearDown() override {
    LevelRecords::Forget();
    SaveData::Instance.reset();
    DataDirectory::SetPath("");
  }

  TempDir dir;
  std::string saveBytes;
};

TEST_F(RecordsFile, WhatIsWrittenReadsBackTheSameInBothFamilies) {
  LevelRecords& records = LevelRecords::Current();
  records.NoteTry(1, 3);
  EXPECT_TRUE(records.NoteRun(1, 3, true, 42.25f, 1.5f, 3, 2));
  records.NoteTry(1, 3);
  EXPECT_FALSE(records.NoteRun(1, 3, true, 50.0f, 2.5f, 1, 1)) << "a slower win is not the best";
  records.NoteTry(2, 3);
  EXPECT_FALSE(records.NoteRun(2, 3, false, 10.0f, 0.75f, 0, 0));
  const std::string text = ReadFile(dir.File(LevelRecords::kFileName));
  // Drops the records held in memory, so the next Current() has to read the file; without it the
  // checks would compare memory with itself.
  LevelRecords::Forget();
  const LevelRecords& again = LevelRecords::Current();
  // The two wins are merged figure by figure: 42.25 stays from the faster run, 2.5 comes from the
  // slower one, and the first run's 3 and 2 outlast the later 1 and 1. The remaining 2s count
  // tries and wins.
  EXPECT_EQ(again.Get(1, 3), (LevelRecord{42.25f, 2.5f, 3, 2, 2, 2}));
  // A lost run sets no best time, so its 10.0 is not kept, but its 0.75 is.
  EXPECT_EQ(again.Get(2, 3), (LevelRecord{0, 0.75f, 0, 1, 0, 0})) << "the mega-ramp level 3 is another level";
  EXPECT_EQ(again.ToText(), text) << "equal records give identical bytes";
  EXPECT_EQ(ReadFile(dir.File(Quon_SaveLoad::kFileName)), saveBytes);
}

struct Damage {
  const char* what;
  std::function<std::string(const std::string&)> edit;
};

class DamagedRecords : public RecordsFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecords, AreKeptAsideAndResetWithAWarningAndTheSaveUntouched) {
  LevelRecords::Current().NoteTry(1, 1);
  // The edits in the case list search for this run's 30.0 and its single win, so change the values
  // in both places together.
  LevelRecords::Current().NoteRun(1, 1, true, 30.0f, 1.0f, 2, 3);
  const std::string path = dir.File(LevelRecords::kFileName);
  const std::string damaged = GetParam().edit(ReadFile(path));
  WriteFile(path, damaged);

  ScopedLogCapture log;
  // The capture must already be in place here, because the warning comes when the file is next
  // loaded.
  LevelRecords::Forget();
  EXPECT_EQ(LevelRecords::Current().Get(1, 1), LevelRecord{});
  EXPECT_TRUE(log->Contains("Records file could not be used")) << GetParam().what;
  EXPECT_EQ(ReadFile(path + ".corrupt"), damaged) << "the player's file is kept as it was";
  EXPECT_FALSE(std::filesystem::exists(path)) << "reset: the next write starts a new file";
  EXPECT_EQ(ReadFile(dir.File(Quon_SaveLoad::kFileName)), saveBytes);

  // The game goes on: the next try is written to a new, whole file.
  LevelRecords::Current().NoteTry(1, 1);
  LevelRecords::Forget();
  // One, not two: the try noted before the damage went with the reset.
  EXPECT_EQ(LevelRecords::Current().Get(1, 1).tries, 1);
}

// Replaces the first match only. No match gives an empty string, not the original text, so an edit
// that finds nothing cannot pass the file through undamaged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  return at == std::string::npos ? "" : text.replace(at, from.size(), to);
}

// Turning 30.0 into 3.0 leaves a believable file that still parses, so parsing alone cannot detect
// it. Cases are named by index because test names cannot contain the spaces in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    ByHandAndByAccident, DamagedRecords,
    ::testing::Values(
        Damage{"a best time made faster", [](const std::string& t) { return Replace(t, "30.0", "3.0"); }},
        Damage{"a gold medal given", [](const std::string& t) { return Replace(t, "\"Wins\": 1", "\"Wins\": 9"); }},
        Damage{"cut short", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        Damage{"not JSON", [](const std::string&) { return std::string("\x01\x02garbage"); }},
        Damage{"from a newer game",
               [](const std::string& t) { return Replace(t, "\"FormatVersion\": 1", "\"FormatVersion\": 7"); }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RecordsFile, GhostFileReadsBackAndADamagedOneIsKeptAside) {
  const GhostRecording run = SampleRun(400);
  ghost_store::SaveBest(1, 2, 3, run);
  std::optional<GhostRecording> back = ghost_store::LoadBest(1, 2, 3);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->SampleCount(), run.SampleCount());
  for (size_t i = 0; i < run.SampleCount(); ++i) {
    ASSERT_EQ(back->Sample(i).position, run.Sample(i).position) << "positions are kept exactly, sample " << i;
    // Rotations may lose a little precision, so this measures the angle of the turn between the
    // two. A quaternion read back with its sign flipped would measure near 360 degrees and fail.
    ASSERT_LT(glm::degrees(glm::angle(back->Sample(i).rotation * glm::inverse(run.Sample(i).rotation))), 0.01f);
  }
  EXPECT_FLOAT_EQ(back->runTime, run.runTime);
  EXPECT_FALSE(ghost_store::LoadBest(1, 2, 4)) << "per vehicle";
  EXPECT_FALSE(ghost_store::LoadBest(2, 2, 3)) << "per family";

  const std::string path = dir.File(ghost_store::BestFileName(1, 2, 3));
  std::string bytes = ReadFile(path);
  bytes[100] ^= 0x10;  // one bit of one position
  WriteFile(path, bytes);
  ScopedLogCapture log;
  EXPECT_FALSE(ghost_store::LoadBest(1, 2, 3));
  EXPECT_TRUE(log->Contains("Ghost of the best run could not be used"));
  EXPECT_EQ(ReadFile(path + ".corrupt"), bytes);
  EXPECT_EQ(ReadFile(dir.File(Quon_SaveLoad::kFileName)), saveBytes);
}

TEST(Medals, WhatATimeEarnsAndHowFarTheNextIs) {
  const LevelMedals m{1, 1, 40.0f, 48.0f, 60.0f};
  // Limits are inclusive: 40.0 is still gold. At 40.05 the gap of about 0.05 s shows as 0.1, not
  // 0.0, and gold has no next medal to name.
  struct Case {
    float time;
    Medal medal;
    const char* next;
  } cases[] = {
      {39.0f, Medal::Gold, ""},
      {40.0f, Medal::Gold, ""},
      {40.05f, Medal::Silver, "0.1 s from GOLD"},
      {47.0f, Medal::Silver, "7.0 s from GOLD"},
      {50.0f, Medal::Bronze, "2.0 s from SILVER"},
      {61.2f, Medal::None, "1.2 s from BRONZE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MedalFor(c.time, m), c.medal) << c.time;
    EXPECT_EQ(ToNextMedal(c.time, m), c.next) << c.time;
  }
  EXPECT_EQ(MedalFor(30.0f, LevelMedals{}), Medal::None) << "a level without medal times gives none";
  // Rounding to tenths comes before the split into minutes: 59.96 becomes 60.0 and carries over,
  // rather than showing 0:60.0.
  EXPECT_EQ(RaceTime(59.96f), "1:00.0");
  EXPECT_EQ(RaceTime(125.04f), "2:05.0");
}

}  // namespace
}  // namespace airtime::testing
