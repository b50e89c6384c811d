#pragma once

namespace airtime {

class ComponentRegistry;

// The vehicle and track behaviours that scene files may name.
void RegisterVehicleBehaviours(ComponentRegistry& registry);

}  // namespace airtime
