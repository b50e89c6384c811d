#pragma once
// Where ghosts are kept: the player's best run per level, family and vehicle in the data directory
// ("ghost_<family>_<level>_<vehicle>.bin", through the record-file service, so writes are atomic
// and a damaged file is kept aside), and the developer's run shipped with each level
// (assets/Resources/ghosts/developer_<family>_<level>.ghost, made by tools/records/).

#include <optional>
#include <string>

#include "gameplay/records/ghost_recording.h"

namespace airtime {

namespace ghost_store {

std::string BestFileName(int family, int level, int vehicle);
std::optional<GhostRecording> LoadBest(int family, int level, int vehicle);
void SaveBest(int family, int level, int vehicle, const GhostRecording& recording);
// The shipped developer ghost of a level, or none.
std::optional<GhostRecording> LoadDeveloper(int family, int level);
std::string DeveloperResource(int family, int level);

}  // namespace ghost_store
}  // namespace airtime
