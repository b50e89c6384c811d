/*
 * Exercises saving, loading and deleting progress through Quon_SaveLoad, with a file on disk at
 * SavePath(). A save writes the live record as text together with a digest of its contents; a load
 * checks that digest and either takes the file's values or starts a new game and writes that back.
 * The tests work on the record behind SaveData::Instance, and several swap in a fresh one before
 * loading, so that the values they check can have come from the file alone. Content that can't be
 * read as a record takes a separate path: it is kept under a .corrupt name before the reset.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/save_data_json.h"
#include "platform/storage/file_ops.h"
#include "tests/persistence/save_fixture.h"

namespace airtime::testing {
namespace {

// Has to follow the game's wording to the letter, space before the exclamation mark included: if
// the two drift apart, the checks that no reset happened pass whatever the load did.
constexpr const char* kResetWarning = "Save file modification detected, Resetting your progress !";

// SHA-256 gives 32 bytes, hence 64 hex digits. Upper-case digits fail, and an empty string fails
// on its length.
bool IsLowerHexDigest(const std::string& s) {
  return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Returns the keys in iteration order. The first test expects "Level" before "Coins", which is not
// alphabetical, so it relies on Json keeping members in file order.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// A save record with progress and a roster, written by the game itself.
void SaveSomeProgress(SaveData& live) {
  live.Level = 7;
  live.MegaRampLevel = 3;
  live.Coins = 1250;
  live.Players.push_back({"Jeep", false});
  live.Players.push_back({"Truck", true});
  // Takes no record as argument, so `live` has to be the one the game saves, Live(), or the values
  // set above never reach the file.
  Quon_SaveLoad::SaveProgress();
}

using SaveLoadTest = SaveFixture;

TEST_F(SaveLoadTest, FirstStartCreatesTheFileWithDefaults) {
  Quon_SaveLoad::LoadProgress();

  EXPECT_TRUE(log->Contains(LogLevel::Info, "New Game Creation Successful --> " + SavePath()));
  EXPECT_EQ(Quon_SaveLoad::GetSavePath(), SavePath());
  Json saved = SavedJson();
  // The comparison is of a sequence, so a member that moves fails as surely as one that is
  // missing; the digest is taken over the text, where order counts.
  EXPECT_EQ(Keys(saved),
            (std::vector<std::string>{"Level", "MegaRampLevel", "Coins", "Players", "hashOfSaveData", "sound_mute"}));
  EXPECT_EQ(saved["Level"], 1);
  EXPECT_EQ(saved["MegaRampLevel"], 1);
  EXPECT_EQ(saved["Coins"], 0);
  EXPECT_EQ(saved["Players"], Json::array());
  EXPECT_EQ(saved["sound_mute"], false);
  std::string digest = saved["hashOfSaveData"];
  EXPECT_TRUE(IsLowerHexDigest(digest)) << digest;
  // The digest is computed while the record's own hash member is still empty, so the text of a
  // fresh SaveData hashes to the value stored in the file.
  EXPECT_EQ(digest, Quon_SaveLoad::HashGenerator(SaveDataToJson(SaveData())));
  // One entry in total: a missing file is a normal first start, with neither a reset warning nor
  // an error beside the creation message.
  EXPECT_EQ(log->Entries().size(), 1u);
}

TEST_F(SaveLoadTest, HashGeneratorIsLowercaseSha256OfTheText) {
  EXPECT_EQ(Quon_SaveLoad::HashGenerator("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// A known answer, independent of the game's own hashing: the file the game writes for this record,
// byte for byte, with the SHA-256 of its digest copy's text worked out by sha256sum (and Python's
// hashlib) over exactly that text. A change of writer, field order or digest input fails here,
// and with it every save already on a player's device would read as tampered with.
TEST_F(SaveLoadTest, TheFileIsTheKnownTextWithTheKnownDigest) {
  const std::string digestInput =
      "{\n  \"Level\": 7,\n  \"MegaRampLevel\": 3,\n  \"Coins\": 1250,\n  \"Players\": [\n    {\n      \"Name\": "
      "\"Jeep\",\n      \"Lock\": false\n    },\n    {\n      \"Name\": \"Truck\",\n      \"Lock\": true\n    }\n  "
      "],\n  \"hashOfSaveData\": \"\",\n  \"sound_mute\": false\n}";
  const std::string knownDigest = "08e480061d827fba2b77ca1a2642172b977e8de184b75301ca56863e8acd2df1";
  SaveSomeProgress(Live());
  Live().sound_mute = true;  // not in the digest copy
  // SaveSomeProgress() has already saved once with the sound on; this second save must change the
  // mute flag in the file and leave the digest as it was.
  Quon_SaveLoad::SaveProgress();

  EXPECT_EQ(Quon_SaveLoad::SaveObjectJSON(), digestInput);
  std::string expectedFile = digestInput;
  // 20 is the length of "hashOfSaveData": "" with its quotes, and 19 below that of "sound_mute":
  // false. If either text were absent, find would return npos and replace would throw, failing the
  // test.
  expectedFile.replace(expectedFile.find("\"hashOfSaveData\": \"\""), 20,
                       "\"hashOfSaveData\": \"" + knownDigest + "\"");
  expectedFile.replace(expectedFile.find("\"sound_mute\": false"), 19, "\"sound_mute\": true");
  EXPECT_EQ(ReadFile(SavePath()), expectedFile);
}

TEST_F(SaveLoadTest, SaveThenLoadKeepsEverythingWithoutReset) {
  SaveSomeProgress(Live());
  Live().sound_mute = true;
  Quon_SaveLoad::SaveProgress();
  // Without a fresh record the checks below would pass on the values still in memory, even if the
  // load did nothing.
  SaveData::Instance = std::make_shared<SaveData>();

  Quon_SaveLoad::LoadProgress();

  EXPECT_EQ(Live().Level, 7);
  EXPECT_EQ(Live().MegaRampLevel, 3);
  EXPECT_EQ(Live().Coins, 1250);
  EXPECT_EQ(Live().Players, PlayerList({{"Jeep", false}, {"Truck", true}}));
  EXPECT_TRUE(Live().sound_mute);
  EXPECT_FALSE(log->Contains(kResetWarning));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Game Load Successful --> " + SavePath()));
}

TEST_F(SaveLoadTest, TheDigestCopySharesTheRosterAndLeavesInstanceAlone) {
  SaveSomeProgress(Live());
  Live().sound_mute = true;
  // The whole record as text, so that clearing the hash or the mute flag on the live record
  // instead of on the copy would show up at the end.
  std::string before = SaveDataToJson(Live());

  SaveData copy = Quon_SaveLoad::SaveObjectCreator();

  // Asks for the same list, not for equal contents: a roster entry changed through the copy would
  // change in the live record too.
  EXPECT_TRUE(copy.Players.SameListAs(Live().Players));
  EXPECT_EQ(copy.Level, 7);
  EXPECT_EQ(copy.MegaRampLevel, 3);
  EXPECT_EQ(copy.Coins, 1250);
  EXPECT_EQ(copy.hashOfSaveData, "");
  EXPECT_FALSE(copy.sound_mute);
  EXPECT_EQ(SaveDataToJson(Live()), before);
}

TEST_F(SaveLoadTest, DeleteProgressRemovesTheFileAndIsQuietWithoutOne) {
  // No file exists yet; the empty log at the end covers this call as well as the save and the
  // second delete.
  Quon_SaveLoad::DeleteProgress();
  Quon_SaveLoad::SaveProgress();
  ASSERT_TRUE(std::filesystem::exists(SavePath()));
  Quon_SaveLoad::DeleteProgress();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_TRUE(log->Entries().empty());
}

// A save is atomic: a write that fails part-way leaves the previous save whole.
TEST_F(SaveLoadTest, AFailedWriteLeavesThePreviousSave) {
  SaveSomeProgress(Live());
  std::string previous = ReadFile(SavePath());
  FaultInjectingFileOps faults;
  faults.FailWriteAfter(20, ENOSPC);
  // Declared after `faults`, so it is destroyed first and the pointer it was given is still valid
  // until then.
  ScopedFileOps scoped(&faults);

  // Makes the new text differ from the old; with unchanged coins a write that went through would
  // look the same as one that failed.
  Live().Coins = 5;
  Quon_SaveLoad::SaveProgress();

  EXPECT_EQ(ReadFile(SavePath()), previous);
  // SaveSomeProgress() logs nothing when it succeeds, so the single entry belongs to the failed
  // save.
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].level, LogLevel::Error);
}

// Saves written on the save thread, as the running game writes them: each holds the record as it
// was at the call, the last one is what stays on disk, and a load or a delete never races a write.
TEST_F(SaveLoadTest, BackgroundSavesKeepTheirOrderAndAreCompleteBeforeALoadOrADelete) {
  Quon_SaveLoad::WriteInBackground(true);
  Live().Players.push_back({"Jeep", false});
  Live().Coins = 7;
  Quon_SaveLoad::SaveProgress();
  // Taken after the call, not before, because saving also stores the digest in the live record and
  // the file contains it. It must still come before the next change to Coins.
  const std::string atTheCall = SaveDataToJson(Live());
  Live().Coins = 8;  // not saved
  Quon_SaveLoad::WaitForPendingSave();
  EXPECT_EQ(ReadFile(SavePath()), atTheCall);

  // Fifty saves with no wait between them; the load below has to see the last one, 50, and not a
  // write that was still under way.
  for (int coins = 1; coins <= 50; ++coins) {
    Live().Coins = coins;
    Quon_SaveLoad::SaveProgress();
  }
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  EXPECT_EQ(Live().Coins, 50);

  Quon_SaveLoad::SaveProgress();
  // A write finishing after the delete would bring the file back, so the test waits once more
  // before it looks for the file.
  Quon_SaveLoad::DeleteProgress();
  Quon_SaveLoad::WaitForPendingSave();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  for (const LogEntry& e : log->Entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
}

// Edits made to a file the game wrote; the digest covers everything but "sound_mute".
struct EditCase {
  // Becomes part of the test's name, so it must be unique in its suite and use characters
  // GoogleTest accepts there, without spaces or dashes.
  const char* name;
  std::function<void(Json&)> edit;
  bool resets;
};

class FileEditTest : public SaveFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FileEditTest, ResetsExactlyWhenACoveredValueChanged) {
  SaveSomeProgress(Live());
  Json saved = SavedJson();
  GetParam().edit(saved);
  WriteSaved(saved);
  SaveData::Instance = std::make_shared<SaveData>();

  Quon_SaveLoad::LoadProgress();

  EXPECT_EQ(log->Contains(LogLevel::Warning, kResetWarning), GetParam().resets);
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Game Load Successful --> " + SavePath()));
  // A digest mismatch alone keeps no copy: the file was still readable as a record, unlike those
  // in CorruptFileTest.
  EXPECT_FALSE(std::filesystem::exists(dir.File("SavedGame.json.corrupt")));
  if (GetParam().resets) {
    // The expected record is the defaults plus their digest, and the digest is computed from a
    // second, untouched SaveData whose hash is still empty.
    EXPECT_EQ(SaveDataToJson(Live()), SaveDataToJson([] {
                SaveData fresh;
                fresh.hashOfSaveData = Quon_SaveLoad::HashGenerator(SaveDataToJson(SaveData()));
                return fresh;
              }()));
    // The new game is on disk straight away, so the rejected values are gone from the file too.
    EXPECT_EQ(ReadFile(SavePath()), SaveDataToJson(Live()));
  } else {
    EXPECT_EQ(Live().Coins, 1250);
    EXPECT_EQ(Live().Players.size(), 2u);
  }
}

// Removing "Players" resets here because the digest was made with two entries, while a missing
// roster loads as an empty one. "Gems" is no member of the record and so has no effect on the
// digest.
INSTANTIATE_TEST_SUITE_P(
    Edits, FileEditTest,
    ::testing::Values(EditCase{"Coins", [](Json& j) { j["Coins"] = 99999; }, true},
                      EditCase{"Level", [](Json& j) { j["Level"] = 30; }, true},
                      EditCase{"MegaRampLevel", [](Json& j) { j["MegaRampLevel"] = 9; }, true},
                      EditCase{"RosterLock", [](Json& j) { j["Players"][1]["Lock"] = false; }, true},
                      EditCase{"RosterName", [](Json& j) { j["Players"][0]["Name"] = "Jeep2"; }, true},
                      EditCase{"RosterRemoved", [](Json& j) { j.erase("Players"); }, true},
                      EditCase{"DigestUppercase",
                               [](Json& j) {
                                 std::string d = j["hashOfSaveData"];
                                 // The digest of this record starts 08e480 and so has letters to
                                 // change; the load compares it case-sensitively. The cast to
                                 // unsigned char is needed because toupper is undefined for
                                 // negative char values.
                                 for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                                 j["hashOfSaveData"] = d;
                               },
                               true},
                      EditCase{"DigestMissing", [](Json& j) { j.erase("hashOfSaveData"); }, true},
                      EditCase{"SoundMute", [](Json& j) { j["sound_mute"] = true; }, false},
                      EditCase{"UnknownMember", [](Json& j) { j["Gems"] = 12; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file without "Players" is accepted when its digest was made with an empty roster.
TEST_F(SaveLoadTest, AFileWithoutPlayersKeepsTheEmptyRoster) {
  Live().Coins = 40;
  Quon_SaveLoad::SaveProgress();
  Json saved = SavedJson();
  // The digest was made over an empty "Players" list. The missing member loads as that same empty
  // list, so the digest still matches and the 40 coins survive.
  saved.erase("Players");
  WriteSaved(saved);
  SaveData::Instance = std::make_shared<SaveData>();

  Quon_SaveLoad::LoadProgress();

  EXPECT_FALSE(log->Contains(kResetWarning));
  EXPECT_EQ(Live().Coins, 40);
  EXPECT_TRUE(Live().Players.empty());
}

// Files that are not a save record at all: kept aside, then a new game as on a digest mismatch.
struct CorruptCase {
  const char* name;
  std::string content;
};

class CorruptFileTest : public SaveFixture, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsKeptAsideAndTheProgressReset) {
  WriteFile(SavePath(), GetParam().content);
  Live().Coins = 77;  // whatever was in the record is replaced

  Quon_SaveLoad::LoadProgress();

  EXPECT_EQ(ReadFile(dir.File("SavedGame.json.corrupt")), GetParam().content);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, kResetWarning));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "Game Load Successful --> " + SavePath()));
  // The error about the unreadable file comes first in the log, ahead of the reset warning, and
  // names the place where the content was kept.
  ASSERT_EQ(log->Entries()[0].level, LogLevel::Error);
  EXPECT_NE(log->Entries()[0].text.find("SavedGame.json.corrupt"), std::string::npos) << log->Entries()[0].text;
  EXPECT_EQ(Live().Coins, 0);
  Json saved = SavedJson();
  EXPECT_EQ(saved["Coins"], 0);
  EXPECT_TRUE(IsLowerHexDigest(saved["hashOfSaveData"]));
}

// Missing members are not what makes these corrupt, since RosterRemoved and DigestMissing above
// merely reset. A wrong type or a value out of range does: 99999999999 is beyond a 32-bit int, and
// 2147483647, the largest one, is refused as a level although it would fit.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFileTest,
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"Truncated", "{\n  \"Level\": 3,\n  \"Coi"},
                      CorruptCase{"NotUtf8", "{\"Coins\": \"\xff\xfe\"}"}, CorruptCase{"Array", "[1, 2, 3]"},
                      CorruptCase{"Number", "42"}, CorruptCase{"CoinsText", "{\"Coins\": \"many\"}"},
                      CorruptCase{"LevelFraction", "{\"Level\": 1.5}"},
                      CorruptCase{"CoinsOutOfRange", "{\"Coins\": 99999999999}"},
                      CorruptCase{"CoinsNegative", "{\"Coins\": -5}"}, CorruptCase{"LevelZero", "{\"Level\": 0}"},
                      CorruptCase{"LevelAtTheIntLimit", "{\"Level\": 2147483647}"},
                      CorruptCase{"MegaRampLevelAtTheIntLimit", "{\"MegaRampLevel\": 2147483647}"},
                      CorruptCase{"MuteNumber", "{\"sound_mute\": 1}"},
                      CorruptCase{"PlayersObject", "{\"Players\": {}}"},
                      CorruptCase{"PlayerNotObject", "{\"Players\": [1]}"},
                      CorruptCase{"PlayerLockText", "{\"Players\": [{\"Name\": \"Jeep\", \"Lock\": \"no\"}]}"},
                      CorruptCase{"DigestNumber", "{\"hashOfSaveData\": 12}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airtime::testing
