/*
 * Binds the offer panel and store link component names to their classes, matching each TypeName.
 */
#include "ads/custom_ads_manager.h"
#include "ads/quon_offer_wall.h"
#include "ads/register_ads_components.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterAdsPanelComponents(ComponentRegistry& registry) {
  registry.Register<Quon_OfferWall>("Quon_OfferWall");
  registry.Register<CustomAdsManager>("CustomAdsManager");
}

}  // namespace airtime
