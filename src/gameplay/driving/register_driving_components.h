#pragma once
// Makes the course route and the chase camera known to scene files; the app calls it once.

namespace airtime {

class ComponentRegistry;

void RegisterDrivingComponents(ComponentRegistry& registry);

}  // namespace airtime
