#include "frontend/register_frontend_components.h"

#include "frontend/controls_help.h"
#include "frontend/display_stand.h"
#include "frontend/panel_switch.h"
#include "frontend/quon_level_selection.h"
#include "frontend/quon_main_menu.h"
#include "frontend/quon_player_selection.h"
#include "frontend/quon_store_manager.h"
#include "frontend/settings_screen.h"
#include "frontend/vehicle_display_model.h"
#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterFrontendComponents(ComponentRegistry& registry) {
  registry.Register<Quon_MainMenu>("Quon_MainMenu");
  registry.Register<Quon_LevelSelection>("Quon_LevelSelection");
  registry.Register<Quon_PlayerSelection>("Quon_PlayerSelection");
  registry.Register<Quon_StoreManager>("Quon_StoreManager");
  registry.Register<VehicleDisplayModel>("VehicleDisplayModel");
  registry.Register<DisplayStand>("DisplayStand");
  registry.Register<PanelSwitch>("PanelSwitch");
  registry.Register<SettingsScreen>("SettingsScreen");
  registry.Register<ControlsHelpText>("ControlsHelpText");
}

}  // namespace airtime
