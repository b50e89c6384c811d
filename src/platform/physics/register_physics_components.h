#pragma once
// Makes the physics components known to scene files; the app calls it once at start.

namespace airtime {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace airtime
