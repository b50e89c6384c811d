#pragma once
// The vehicle selection scene's controller: one vehicle shown at a time with its stat bars, paging,
// buying a locked vehicle with coins, and confirming the shown vehicle, after which the next scene
// loads in the background behind a loading screen. At start the saved roster is reconciled with
// the configured vehicles.

#include <cstdint>
#include <vector>

#include "frontend/confirm_dialog.h"
#include "frontend/player_attributes.h"
#include "platform/core/async_operation.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/scene/reflection.h"
#include "state/scenes.h"

namespace airtime {

class Quon_PlayerSelection final : public Component {
 public:
  static void Describe(TypeBuilder<Quon_PlayerSelection>& t);
  const char* TypeName() const override { return "Quon_PlayerSelection"; }

  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::LevelSelection;
  Selection_Elements Selection_UI;
  std::vector<PlayerAttributes> Players;  // display order; Locked flags come from the save at start
  bool LoadingSequence = true;
  AsyncOperationPtr async;  // the running background load; empty until a vehicle is confirmed
  int32_t current = 0;      // index into Players of the vehicle shown
  // What the player must see beside the model: its name, its price or that it is owned, and the
  // coin balance; and the dialog that confirms a purchase or says how many coins are missing.
  Ref<Text> NameText;
  Ref<Text> PriceText;
  Ref<Text> BalanceText;
  Ref<ConfirmDialog> Dialog;

  // Paging; a step past either end does nothing, whether or not the paging buttons are shown.
  void Next();
  void Previous();
  void PlayLevel();
  void BackBtn();
  void ShowAds();
  void CheckSaveDataPlayers();
  void GetPlayerInfo();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The buy button: with a dialog, asks first (or tells the shortfall); without one, buys at once.
  void OfferPurchase();
  void Buy();
  void ShowStatus(const PlayerAttributes& v);
  Routine LevelStart();
};

}  // namespace airtime
