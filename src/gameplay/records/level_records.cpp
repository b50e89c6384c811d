/*
 * Holds one set of level records for the process and keeps it in step with a sealed JSON file.
 * Current() loads the set on first use, and Load() always builds a fresh object before putting it
 * in place of the old one. NoteTry and NoteRun change an entry and write the whole file at once,
 * while Set changes memory alone until Save is called. ToText and FromText are the two directions
 * of the file form and must agree on member names and key format.
 */
#include "gameplay/records/level_records.h"

#include <cmath>
#include <optional>

#include "persistence/record_file.h"
#include "platform/core/log.h"
#include "platform/data/json.h"

namespace airtime {
namespace {

const RecordFile& File() {
  static const RecordFile file(LevelRecords::kFileName, "Records");
  return file;
}

// Null means nothing is loaded yet. Load() replaces the object and Forget() destroys it, so a
// reference taken from Current() must not be kept across either call.
std::unique_ptr<LevelRecords>& Loaded() {
  static std::unique_ptr<LevelRecords> records;
  return records;
}

// Milliseconds are enough, and keep the file free of float noise.
double Rounded(float seconds) { return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0; }

// A level's key in the file: "family:level", so the two families' numbers never meet.
std::string Key(int family, int level) { return std::to_string(family) + ":" + std::to_string(level); }

// std::stoi stops at the first character it cannot use, so `used` is checked against each part's
// length: "1:12" gives 1 and 12, while "1:12x" uses 2 of 3 characters and is refused. Text without
// a number, or a number too large for int, throws and is caught. The outputs may already be
// written when this returns false.
bool ParseKey(const std::string& key, int& family, int& level) {
  size_t colon = key.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == key.size()) return false;
  try {
    size_t used = 0;
    family = std::stoi(key.substr(0, colon), &used);
    if (used != colon) return false;
    level = std::stoi(key.substr(colon + 1), &used);
    return used == key.size() - colon - 1 && family >= 1 && level >= 1;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

LevelRecords& LevelRecords::Current() {
  if (!Loaded()) Load();
  return *Loaded();
}

void LevelRecords::Load() {
  auto loaded = std::make_unique<LevelRecords>();
  RecordLoad got = File().Load([&](const std::string& text) -> std::optional<std::string> {
    std::string error;
    if (!FromText(text, *loaded, error)) return error;
    return std::nullopt;
  });
  if (got == RecordLoad::Damaged) {
    *loaded = LevelRecords();
    Log::Warning("Records file could not be used; best times and medals start again");
  }
  Loaded() = std::move(loaded);
}

void LevelRecords::Forget() { Loaded().reset(); }

// Looks up with find, so asking about an unplayed level returns a zeroed record without adding an
// entry that would later be saved.
LevelRecord LevelRecords::Get(int family, int level) const {
  auto it = records_.find({family, level});
  return it == records_.end() ? LevelRecord{} : it->second;
}

void LevelRecords::Set(int family, int level, const LevelRecord& record) { records_[{family, level}] = record; }

void LevelRecords::NoteTry(int family, int level) {
  records_[{family, level}].tries += 1;
  Save();
}

bool LevelRecords::NoteRun(int family, int level, bool won, float time, float longestAir, int32_t cleanStreak,
                           int32_t medal) {
  LevelRecord& r = records_[{family, level}];
  if (longestAir > r.longestAir) r.longestAir = longestAir;
  if (cleanStreak > r.cleanStreak) r.cleanStreak = cleanStreak;
  bool best = false;
  if (won) {
    r.wins += 1;
    if (medal > r.medal) r.medal = medal;
    // A stored time of 0 means no win yet, so it must be tested first; otherwise no positive time
    // could ever be below it.
    best = r.bestTime <= 0 || time < r.bestTime;
    if (best) r.bestTime = time;
  }
  Save();
  return best;
}

std::string LevelRecords::ToText() const {
  Json levels = Json::object();
  for (const auto& [key, r] : records_)
    levels[Key(key.first, key.second)] = Json{{"BestTime", Rounded(r.bestTime)},
                                              {"LongestAirTime", Rounded(r.longestAir)},
                                              {"CleanLandingStreak", r.cleanStreak},
                                              {"Tries", r.tries},
                                              {"Wins", r.wins},
                                              {"Medal", r.medal}};
  return SealRecord(kFormatVersion, Json{{"Levels", levels}});
}

// Reads into a local object and moves it to `out` only at the end, so a refused text leaves `out`
// as it was. One bad level refuses the whole text.
bool LevelRecords::FromText(const std::string& text, LevelRecords& out, std::string& error) {
  OpenedRecord opened = OpenSealedRecord(text, kFileName, kFormatVersion);
  if (!opened.Ok()) {
    error = opened.fault;
    return false;
  }
  const Json& levels = opened.members.contains("Levels") ? opened.members["Levels"] : Json();
  if (!levels.is_object()) {
    error = "no \"Levels\" object";
    return false;
  }
  LevelRecords read;
  for (const auto& item : levels.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    int family = 0, level = 0;
    if (!ParseKey(key, family, level)) {
      error = "level key \"" + key + "\" is not family:level";
      return false;
    }
    // Gives no value for a figure that is missing, of the wrong type, negative or above 1e9. That
    // upper limit is below the int32_t maximum of 2147483647, so the casts further down cannot
    // overflow.
    const auto number = [&](const char* name, bool whole) -> std::optional<double> {
      if (!value.is_object() || !value.contains(name)) return std::nullopt;
      const Json& v = value[name];
      if (whole ? !v.is_number_integer() : !v.is_number()) return std::nullopt;
      double d = v.get<double>();
      if (d < 0 || d > 1e9) return std::nullopt;
      return d;
    };
    auto best = number("BestTime", false), air = number("LongestAirTime", false);
    auto streak = number("CleanLandingStreak", true), tries = number("Tries", true), wins = number("Wins", true);
    auto medal = number("Medal", true);
    // Medals above 3 are refused because the number is later cast straight to Medal, whose highest
    // value is Gold = 3.
    if (!best || !air || !streak || !tries || !wins || !medal || *medal > 3) {
      error = "level " + key + " lacks a figure or has one out of range";
      return false;
    }
    read.records_[{family, level}] = {static_cast<float>(*best),     static_cast<float>(*air),
                                      static_cast<int32_t>(*streak), static_cast<int32_t>(*tries),
                                      static_cast<int32_t>(*wins),   static_cast<int32_t>(*medal)};
  }
  out = std::move(read);
  return true;
}

void LevelRecords::Save() const { File().Write(ToText()); }

}  // namespace airtime
