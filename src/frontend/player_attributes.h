#pragma once
// The records the vehicle selection scene is configured with: one per vehicle, and the widgets.

#include <cstdint>
#include <string>

#include "platform/core/game_object.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"

namespace airtime {

template <typename T>
class TypeBuilder;

// A configured vehicle. `Name` matches it to the saved roster; `Locked` is replaced from the save.
struct PlayerAttributes {
  static void Describe(TypeBuilder<PlayerAttributes>& t);

  std::string Name;
  std::string Info;              // shown while the vehicle is locked
  Ref<GameObject> PlayerObject;  // the display model; only the shown vehicle's is active
  int32_t Speed = 0;             // stats on a 0 to 100 scale
  int32_t Handling = 0;
  int32_t Acceleration = 0;
  bool Locked = false;
  bool UnlockThroughCoins = false;
  int32_t CoinsPrice = 0;
};

struct Selection_Elements {
  static void Describe(TypeBuilder<Selection_Elements>& t);

  Ref<GameObject> LoadingScreen;
  Ref<GameObject> PurchaseDialog;
  Ref<Image> FillBar;
  Ref<Image> Speed_Bar;
  Ref<Image> Handling_Bar;
  Ref<Image> Acceleration_Bar;
  Ref<Text> InfoText;
  Ref<Button> PlayBtn;
  Ref<GameObject> NextBtn;
  Ref<GameObject> PrevBtn;
  Ref<Button> BuyButton;                // its first child's text shows the price
  Ref<Button> PurchaseButtonWithCoins;  // its first child's text shows the price
};

}  // namespace airtime
