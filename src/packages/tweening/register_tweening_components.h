#pragma once
// Makes the tweening package's components known to scene files; the app calls it once at start.

namespace airtime {

class ComponentRegistry;

void RegisterTweeningComponents(ComponentRegistry& registry);

}  // namespace airtime
