#pragma once
// Scene-file names of the advertising components. The network controllers and the panels live in
// two libraries (the panels need the game state, which itself asks the facade for ads), so each has
// its own registration call.

namespace airtime {

class ComponentRegistry;

void RegisterAdsComponents(ComponentRegistry& registry);
void RegisterAdsPanelComponents(ComponentRegistry& registry);

}  // namespace airtime
