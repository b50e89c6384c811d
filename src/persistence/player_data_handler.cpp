#include "persistence/player_data_handler.h"

#include "persistence/quon_save_load.h"
#include "platform/core/log.h"

namespace airtime {
namespace {

bool HasName(const PlayerList& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const PlayerStats& p) { return p.Name == name; });
}

// Removes each saved entry named like a stale one. After a removal the walk goes on at the next
// position, so the entry that moved up is not looked at again in this walk; there is one stale copy
// per stale entry, so every stale entry goes in the end.
void RemoveStale(PlayerList& saved, const PlayerList& stale) {
  for (const PlayerStats& gone : stale)
    for (size_t i = 0; i < saved.size(); ++i)
      if (saved[i].Name == gone.Name) saved.RemoveAt(i);
}

}  // namespace

PlayerList PlayerDataHandler::giveUnique(const PlayerList& Small, const PlayerList& Big) const {
  PlayerList result;
  for (const PlayerStats& entry : Big)
    if (!HasName(Small, entry.Name)) result.push_back(entry);
  return result;
}

bool PlayerDataHandler::Reconcile(const PlayerList& configured) {
  if (!SaveData::Instance) {
    Log::Error("PlayerDataHandler.CheckSaveDataPlayers: no save record; run the start-up initialisation first");
    return false;
  }
  PlayerList& saved = SaveData::Instance->Players;
  if (saved.empty()) {
    PlayerList fresh;
    fresh.reserve(configured.size());
    for (const PlayerStats& entry : configured) fresh.push_back(entry);
    saved = fresh;
  } else if (configured.size() > saved.size()) {
    for (const PlayerStats& added : giveUnique(saved, configured)) saved.push_back(added);
  } else if (configured.size() < saved.size()) {
    RemoveStale(saved, giveUnique(configured, saved));
  }
  Quon_SaveLoad::SaveProgress();
  return true;
}

}  // namespace airtime
