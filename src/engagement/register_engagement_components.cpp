#include "engagement/register_engagement_components.h"

#include "engagement/analytics_bridge.h"
#include "platform/scene/component_registry.h"

namespace airtime {

// One line per component of this folder.
void RegisterEngagementComponents(ComponentRegistry& registry) {
  registry.Register<AnalyticsBridge>("AnalyticsBridge");
}

}  // namespace airtime
