/*
 * Registers the fields of the two selection records under the names that scene data refers to them
 * by. Each name is a string passed beside the member pointer, so renaming a member alone does not
 * change the registered name.
 */
#include "frontend/player_attributes.h"

#include "platform/scene/reflection.h"

namespace airtime {

void PlayerAttributes::Describe(TypeBuilder<PlayerAttributes>& t) {
  t.Field("Name", &PlayerAttributes::Name);
  t.Field("Info", &PlayerAttributes::Info);
  t.Field("PlayerObject", &PlayerAttributes::PlayerObject);
  t.Field("Speed", &PlayerAttributes::Speed);
  t.Field("Handling", &PlayerAttributes::Handling);
  t.Field("Acceleration", &PlayerAttributes::Acceleration);
  t.Field("Locked", &PlayerAttributes::Locked);
  t.Field("UnlockThroughCoins", &PlayerAttributes::UnlockThroughCoins);
  t.Field("CoinsPrice", &PlayerAttributes::CoinsPrice);
}

// The references differ in kind: NextBtn and PrevBtn are plain objects, while PlayBtn, BuyButton
// and PurchaseButtonWithCoins are Button components, and the bars are Images.
void Selection_Elements::Describe(TypeBuilder<Selection_Elements>& t) {
  t.Field("LoadingScreen", &Selection_Elements::LoadingScreen);
  t.Field("PurchaseDialog", &Selection_Elements::PurchaseDialog);
  t.Field("FillBar", &Selection_Elements::FillBar);
  t.Field("Speed_Bar", &Selection_Elements::Speed_Bar);
  t.Field("Handling_Bar", &Selection_Elements::Handling_Bar);
  t.Field("Acceleration_Bar", &Selection_Elements::Acceleration_Bar);
  t.Field("InfoText", &Selection_Elements::InfoText);
  t.Field("PlayBtn", &Selection_Elements::PlayBtn);
  t.Field("NextBtn", &Selection_Elements::NextBtn);
  t.Field("PrevBtn", &Selection_Elements::PrevBtn);
  t.Field("BuyButton", &Selection_Elements::BuyButton);
  t.Field("PurchaseButtonWithCoins", &Selection_Elements::PurchaseButtonWithCoins);
}

}  // namespace airtime
