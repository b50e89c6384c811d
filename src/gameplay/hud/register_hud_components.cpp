/*
 * Enters the HUD component types in the registry, each under the same string its TypeName returns.
 */
#include "gameplay/hud/register_hud_components.h"

#include "gameplay/hud/focus_pause.h"
#include "gameplay/hud/hud_callouts.h"
#include "gameplay/hud/hud_countdown.h"
#include "gameplay/hud/hud_finish_marker.h"
#include "gameplay/hud/hud_level_status.h"
#include "gameplay/hud/hud_speedometer.h"
#include "platform/scene/component_registry.h"

namespace airtime {

// The compiler does not compare these strings with the types, so renaming a class means changing
// its entry here and its TypeName by hand.
void RegisterHudComponents(ComponentRegistry& registry) {
  registry.Register<HudSpeedometer>("HudSpeedometer");
  registry.Register<HudLevelStatus>("HudLevelStatus");
  registry.Register<HudFinishMarker>("HudFinishMarker");
  registry.Register<HudCountdown>("HudCountdown");
  registry.Register<HudCallouts>("HudCallouts");
  registry.Register<PauseOnFocusLoss>("PauseOnFocusLoss");
}

}  // namespace airtime
