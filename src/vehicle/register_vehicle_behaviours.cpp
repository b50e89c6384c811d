/*
 * Ties each vehicle behaviour class to the string the component registry knows it by, one call per
 * class.
 */
#include "vehicle/register_vehicle_behaviours.h"

#include "platform/scene/component_registry.h"
#include "vehicle/collisoin_check.h"
#include "vehicle/driving_sounds.h"
#include "vehicle/enforced_anti_roll.h"
#include "vehicle/engine_sound.h"
#include "vehicle/player_vehicle_input.h"
#include "vehicle/trigger_sound.h"

namespace airtime {

void RegisterVehicleBehaviours(ComponentRegistry& registry) {
  // The string repeats the class's unusual spelling, and scene files have to spell it the same
  // way.
  registry.Register<COllisoinCheck>("COllisoinCheck");
  registry.Register<EnforcedAntiRoll>("EnforcedAntiRoll");
  registry.Register<PlayerVehicleInput>("PlayerVehicleInput");
  registry.Register<EngineSound>("EngineSound");
  registry.Register<TriggerSound>("TriggerSound");
  registry.Register<DrivingSounds>("DrivingSounds");
}

}  // namespace airtime
