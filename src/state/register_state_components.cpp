/*
 * Ties the names that scene files use to the component classes, so a name here must match theirs.
 */
#include "state/register_state_components.h"

#include "platform/scene/component_registry.h"
#include "state/quon_demo.h"
#include "state/quon_splash_screen.h"

namespace airtime {

void RegisterStateComponents(ComponentRegistry& registry) {
  registry.Register<Quon_SplashScreen>("Quon_SplashScreen");
  registry.Register<QuonDemo>("QuonDemo");
}

}  // namespace airtime
