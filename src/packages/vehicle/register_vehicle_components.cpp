/*
 * Registers VehicleController with the given registry under the same string its TypeName()
 * returns.
 */
#include "packages/vehicle/register_vehicle_components.h"

#include "packages/vehicle/vehicle_controller.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterVehicleComponents(ComponentRegistry& registry) {
  registry.Register<VehicleController>("VehicleController");
}

}  // namespace airtime
