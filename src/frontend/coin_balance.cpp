/*
 * Copies the saved coin count into a text label each frame, and leaves the label alone while there
 * is no save data or no Text to write to.
 */
#include "frontend/coin_balance.h"

#include <string>

#include "persistence/save_data.h"
#include "platform/core/game_object.h"

namespace airtime {

void CoinBalance::Describe(TypeBuilder<CoinBalance>& t) { t.Field("label", &CoinBalance::label); }

void CoinBalance::LateUpdate() {
  Text* text = label ? label.Get() : GetGameObject().GetComponent<Text>();
  if (text && SaveData::Instance) text->text = std::to_string(SaveData::Instance->Coins);
}

}  // namespace airtime
