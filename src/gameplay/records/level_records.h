#pragma once
// The player's records per level and family: best time, longest flight, cleanest landing streak,
// tries and wins. Kept in "records.json" in the data directory beside the save file (never in it),
// through the record-file service: atomic writes, a digest, a damaged file kept aside and reset.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace airtime {

struct LevelRecord {
  float bestTime = 0;       // seconds of the fastest win; 0 until a win
  float longestAir = 0;     // seconds of the longest single flight in any run
  int32_t cleanStreak = 0;  // most clean landings in a row in one run
  int32_t tries = 0;        // runs started
  int32_t wins = 0;
  int32_t medal = 0;  // the best medal won: 0 none, 1 bronze, 2 silver, 3 gold
  bool operator==(const LevelRecord&) const = default;
};

class LevelRecords {
 public:
  static constexpr const char* kFileName = "records.json";
  static constexpr int kFormatVersion = 1;

  // The records of this data directory, read on first use.
  static LevelRecords& Current();
  // Reads the file again (a damaged one is kept aside, logged, and the records start empty).
  static void Load();
  // Forgets what is loaded, so the next Current() reads the file (tests, a changed data directory).
  static void Forget();

  // `family` is the game's mode: 1 normal levels, 2 mega-ramp levels.
  LevelRecord Get(int family, int level) const;
  void Set(int family, int level, const LevelRecord& record);
  // One run started; written at once so a quit run still counts.
  void NoteTry(int family, int level);
  // A run ended: its flight and landing figures count whatever the outcome. Returns true when a
  // win beat the best time (or was the first).
  bool NoteRun(int family, int level, bool won, float time, float longestAir, int32_t cleanStreak, int32_t medal);

  std::string ToText() const;
  // Fills `out` from a sealed text, or returns why it cannot.
  static bool FromText(const std::string& text, LevelRecords& out, std::string& error);
  void Save() const;

 private:
  std::map<std::pair<int, int>, LevelRecord> records_;
};

}  // namespace airtime
