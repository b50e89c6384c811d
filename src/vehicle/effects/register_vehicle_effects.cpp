/*
 * Adds the four effect component types to the registry the caller passes in, each under a fixed
 * string that, for the tyre, landing and fireworks types, equals their TypeName().
 */
#include "vehicle/effects/register_vehicle_effects.h"

#include "platform/scene/component_registry.h"
#include "vehicle/effects/boost_flame.h"
#include "vehicle/effects/finish_fireworks.h"
#include "vehicle/effects/landing_effects.h"
#include "vehicle/effects/tyre_effects.h"

namespace airtime {

void RegisterVehicleEffects(ComponentRegistry& registry) {
  registry.Register<TyreEffects>("TyreEffects");
  registry.Register<LandingEffects>("LandingEffects");
  registry.Register<BoostFlame>("BoostFlame");
  registry.Register<FinishFireworks>("FinishFireworks");
}

}  // namespace airtime
