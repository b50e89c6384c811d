#pragma once
// The persisted progress record. Members are declared in the order they appear in the save file.

#include <cstdint>
#include <memory>
#include <string>

#include "persistence/player_stats.h"

namespace airtime {

class SaveData {
 public:
  // The live record: empty until the start-up initialisation creates it; replaced on a reset.
  static inline std::shared_ptr<SaveData> Instance;

  int32_t Level = 1;
  int32_t MegaRampLevel = 1;
  int32_t Coins = 0;
  PlayerList Players;
  std::string hashOfSaveData;  // empty when none
  bool sound_mute = false;

  SaveData() = default;
  // The digest copy: the progress values only, holding `_players` itself rather than a copy of it.
  SaveData(int32_t levels, int32_t coins, PlayerList _players, int32_t _megaRampLevels)
      : Level(levels), MegaRampLevel(_megaRampLevels), Coins(coins), Players(std::move(_players)) {}
};

}  // namespace airtime
