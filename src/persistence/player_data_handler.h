#pragma once
// Brings the saved vehicle roster in line with the vehicles a scene is configured with, then copies
// the saved lock states back into them. The saved list is matched to the configuration by position.

#include <algorithm>
#include <vector>

#include "persistence/player_stats.h"
#include "persistence/save_data.h"

namespace airtime {

class PlayerDataHandler {
 public:
  // `Players` is the configured array; any type with a string `Name` and a bool `Locked` will do.
  // Saves the progress on every call, also when nothing changed.
  template <typename Vehicle>
  std::vector<Vehicle>& CheckSaveDataPlayers(std::vector<Vehicle>& Players) {
    PlayerList configured;
    configured.reserve(Players.size());
    for (const Vehicle& v : Players) configured.push_back(PlayerStats{v.Name, v.Locked});
    if (!Reconcile(configured)) return Players;
    const PlayerList& saved = SaveData::Instance->Players;
    for (size_t i = 0; i < std::min(saved.size(), Players.size()); ++i)
      if (Players[i].Name == saved[i].Name) Players[i].Locked = saved[i].Lock;
    return Players;
  }

  // Copies of the entries of `Big` whose name is in no entry of `Small`, in order.
  PlayerList giveUnique(const PlayerList& Small, const PlayerList& Big) const;

 private:
  // Adjusts SaveData::Instance->Players by the count difference and saves. False without a record.
  bool Reconcile(const PlayerList& configured);
};

}  // namespace airtime
