#pragma once
// Makes the vehicle controller package's components known to scene files; the app calls it once.

namespace airtime {

class ComponentRegistry;

void RegisterVehicleComponents(ComponentRegistry& registry);

}  // namespace airtime
