/*
 * Makes the level selection's record labels available to a component registry under the name
 * "LevelTileRecords".
 */
#include "gameplay/records/register_records_components.h"

#include "gameplay/records/level_tile_records.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterRecordsComponents(ComponentRegistry& registry) { registry.Register<LevelTileRecords>("LevelTileRecords"); }

}  // namespace airtime
