/*
 * Ties each component class of the folder to the name by which scene files refer to it, so a name
 * changed here no longer matches scenes that use the old one.
 */
#include "engagement/register_engagement_components.h"

#include "engagement/analytics_bridge.h"
#include "engagement/quon_consent_script.h"
#include "engagement/quon_cross_promotion.h"
#include "engagement/rate_us.h"
#include "platform/scene/component_registry.h"

namespace airtime {

// One line per component of this folder.
void RegisterEngagementComponents(ComponentRegistry& registry) {
  registry.Register<AnalyticsBridge>("AnalyticsBridge");
  registry.Register<RateUs>("RateUs");
  registry.Register<Quon_ConsentScript>("Quon_ConsentScript");
  registry.Register<Quon_CrossPromotion>("Quon_CrossPromotion");
}

}  // namespace airtime
