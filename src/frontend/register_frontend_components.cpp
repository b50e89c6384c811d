/*
 * Enters the front end's component types in the registry under the names that scene files use, so
 * that a scene can create them by name. The records components are added first through their own
 * function, and the rest follow one by one.
 */
#include "frontend/register_frontend_components.h"

#include "frontend/coin_balance.h"
#include "frontend/confirm_dialog.h"
#include "frontend/controls_help.h"
#include "frontend/display_stand.h"
#include "frontend/help_text.h"
#include "frontend/hidden_under_panels.h"
#include "frontend/level_pager.h"
#include "frontend/panel_switch.h"
#include "frontend/quon_level_selection.h"
#include "frontend/quon_main_menu.h"
#include "frontend/quon_player_selection.h"
#include "frontend/quon_store_manager.h"
#include "frontend/selection_highlight.h"
#include "frontend/settings_screen.h"
#include "frontend/vehicle_display_model.h"
#include "frontend/vehicle_look.h"
#include "gameplay/records/register_records_components.h"
#include "platform/scene/component_registry.h"

namespace airtime {

// A component added to the front end needs a line here before a scene file can name it.
void RegisterFrontendComponents(ComponentRegistry& registry) {
  RegisterRecordsComponents(registry);  // the level selection's medal strips
  // In each entry the string repeats the class name. Renaming a class leaves the string compiling
  // as before, and changing the string cuts off scenes that still use the old name.
  registry.Register<Quon_MainMenu>("Quon_MainMenu");
  registry.Register<Quon_LevelSelection>("Quon_LevelSelection");
  registry.Register<Quon_PlayerSelection>("Quon_PlayerSelection");
  registry.Register<Quon_StoreManager>("Quon_StoreManager");
  registry.Register<VehicleDisplayModel>("VehicleDisplayModel");
  registry.Register<DisplayStand>("DisplayStand");
  registry.Register<PanelSwitch>("PanelSwitch");
  registry.Register<HiddenUnderPanels>("HiddenUnderPanels");
  registry.Register<LevelPager>("LevelPager");
  registry.Register<ConfirmDialog>("ConfirmDialog");
  registry.Register<VehicleLook>("VehicleLook");
  registry.Register<SelectionHighlight>("SelectionHighlight");
  registry.Register<HelpText>("HelpText");
  registry.Register<CoinBalance>("CoinBalance");
  registry.Register<SettingsScreen>("SettingsScreen");
  registry.Register<ControlsHelpText>("ControlsHelpText");
}

}  // namespace airtime
