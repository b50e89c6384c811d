#pragma once
// Makes the small scene behaviours (orbit camera, scrolling texture, course props, child renaming)
// known to scene files; the app calls it once at start.

namespace airtime {

class ComponentRegistry;

void RegisterSceneBehaviourComponents(ComponentRegistry& registry);

}  // namespace airtime
