#pragma once
// The game's own star-rating dialog. It starts hidden; a scene control opens it with
// ShowRateUs(true). The player's star choice fills the stars one after another and picks one of two
// sub-panels: the store request above `RatingStar` stars, the thank-you panel otherwise. Once the
// player has rated (ShowRateUs()), the "RateUs" preference keeps the dialog closed for good.

#include <cstdint>
#include <vector>

#include "packages/tweening/ease.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/present/ui/image.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class RateUs final : public Component {
 public:
  static void Describe(TypeBuilder<RateUs>& t);
  const char* TypeName() const override { return "RateUs"; }

  // The dialog that started most recently; the no-argument operations act on it.
  static Ref<RateUs> Instance;

  Ref<GameObject> TweenPanel;     // scales in when the dialog opens
  Ease _ease = Ease::OutBounce;   // of the opening scale
  std::vector<Ref<Image>> Stars;  // first star first, drawn by their fill amount
  int32_t RatingStar = 3;         // more stars than this lead to the store request
  Ref<GameObject> _RateUs;        // sub-panel asking for a store rating
  Ref<GameObject> _ThankYou;      // sub-panel thanking the player
  int32_t index = 0;              // the star being filled, 0-based

  // Opens (true) or closes (false) this dialog, unless the player has already rated.
  void ShowRateUs(bool val);
  // Closes Instance, then records for good that the player has rated.
  void ShowRateUs();
  // Closes Instance without recording anything, so the dialog may be offered again.
  void ThankYou();
  // A star button: `x` is the star's position counted from 1.
  void OnclickStars(int32_t x);
  // Fills the star at `index`, then the following ones until `totalStarsToFill` are full.
  void FillStars(int32_t totalStarsToFill);

 protected:
  void Start() override;

 private:
  void ChooseSubPanel(int32_t totalStarsToFill);
};

}  // namespace airtime
