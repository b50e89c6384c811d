#pragma once

namespace airtime {

class ComponentRegistry;

// The vehicle's effect components: tyre dust and marks, landing dust and sparks, the boost flame,
// the finish fireworks.
void RegisterVehicleEffects(ComponentRegistry& registry);

}  // namespace airtime
