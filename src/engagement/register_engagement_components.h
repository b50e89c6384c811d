#pragma once
// Makes the engagement components known to scene files; the app calls it once at start.

namespace airtime {

class ComponentRegistry;

void RegisterEngagementComponents(ComponentRegistry& registry);

}  // namespace airtime
