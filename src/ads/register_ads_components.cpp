/*
 * Binds two names to the network controller classes; each string equals the TypeName of its class.
 */
#include "ads/register_ads_components.h"

#include "ads/admob_ads_controller.h"
#include "ads/placement_ads_controller.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterAdsComponents(ComponentRegistry& registry) {
  registry.Register<AdmobAdsController>("AdmobAdsController");
  registry.Register<PlacementAdsController>("PlacementAdsController");
}

}  // namespace airtime
