/*
 * Turns the save record into JSON text and back. Reading goes through parsing, typed member reads
 * into a working copy and a range check, and the caller's record is assigned only after all three
 * succeed. Each failing return sets `error` first, so a caller can log the reason and carry on
 * with the record it had.
 */
#include "persistence/save_data_json.h"

#include <limits>
#include <vector>

#include "platform/data/json.h"
#include "platform/data/json_record.h"

namespace airtime {

std::string SaveDataToJson(const SaveData& record) {
  Json j = Json::object();
  // The order of these assignments is the order in the text; moving one changes the bytes, and
  // with them any digest taken over the text.
  j["Level"] = record.Level;
  j["MegaRampLevel"] = record.MegaRampLevel;
  j["Coins"] = record.Coins;
  Json players = Json::array();
  for (const PlayerStats& p : record.Players) players.push_back(Json{{"Name", p.Name}, {"Lock", p.Lock}});
  j["Players"] = std::move(players);
  j["hashOfSaveData"] = record.hashOfSaveData;
  j["sound_mute"] = record.sound_mute;
  return WriteJson(j);
}

bool ReadSaveDataOver(SaveData& record, const std::string& text, std::string& error) {
  JsonParseResult parsed = ParseJson(text, "SavedGame.json");
  if (!parsed.Ok()) {
    error = parsed.error;
    return false;
  }
  JsonRecordReader in(parsed.value, "SavedGame.json");
  if (!in.Ok()) {
    error = in.ErrorText();
    return false;
  }
  // Filled on a copy so a fault half-way leaves the record untouched.
  SaveData read = record;
  in.Read("Level", read.Level);
  in.Read("MegaRampLevel", read.MegaRampLevel);
  in.Read("Coins", read.Coins);
  // The roster is gathered apart and assigned only when ReadRecords returns true; otherwise the
  // one copied from `record` stays.
  std::vector<PlayerStats> players;
  if (in.ReadRecords<PlayerStats>("Players", players, [](JsonRecordReader& r, PlayerStats& p) {
        r.Read("Name", p.Name);
        r.Read("Lock", p.Lock);
      }))
    read.Players = PlayerList(std::move(players));  // a present roster is a new list, as on any read
  in.Read("hashOfSaveData", read.hashOfSaveData);
  in.Read("sound_mute", read.sound_mute);
  if (!in.Ok()) {
    error = in.ErrorText();
    return false;
  }
  // Values the game never writes: level arithmetic and rewards on them would overflow.
  struct Range {
    const char* key;
    int32_t value, low, high;
  };
  for (const Range& r :
       {Range{"Level", read.Level, 1, kMaxSavedLevel}, Range{"MegaRampLevel", read.MegaRampLevel, 1, kMaxSavedLevel},
        Range{"Coins", read.Coins, 0, std::numeric_limits<int32_t>::max()}}) {
    // Both bounds are allowed: a level of 10000 passes, 0 or 10001 is refused. A member absent
    // from the text is tested too, with the value it already had in `record`.
    if (r.value < r.low || r.value > r.high) {
      error = std::string("SavedGame.json: \"") + r.key + "\" is " + std::to_string(r.value) + ", outside " +
              std::to_string(r.low) + " to " + std::to_string(r.high);
      return false;
    }
  }
  record = std::move(read);
  return true;
}

}  // namespace airtime
