#pragma once
// The vehicle selection scene's controller: one vehicle shown at a time with its stat bars, paging,
// buying a locked vehicle with coins, and confirming the shown vehicle, after which the next scene
// loads in the background behind a loading screen. At start the saved roster is reconciled with
// the configured vehicles.

#include <cstdint>
#include <vector>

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
  void Buy();
  Routine LevelStart();
};

}  // namespace airtime
