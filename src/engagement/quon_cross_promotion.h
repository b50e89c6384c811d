#pragma once
// A panel promoting other games of one publisher: it shows one game at a time (its icon, and in
// the banner layout its name), moves on to the next every `RepeatRate` seconds and opens the shown
// game's store web page on a click. The games come from the publisher file named by `Developr`,
// read once per process by the first panel that starts and shared by every panel after it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engagement/promo_games.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"
#include "platform/storage/text_asset.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class Quon_CrossPromotion final : public Component {
 public:
  static void Describe(TypeBuilder<Quon_CrossPromotion>& t);
  const char* TypeName() const override { return "Quon_CrossPromotion"; }

  // Shared by all panels of the process: whether the publisher file has been read, and its games
  // in file order.
  static bool Initialized;
  static std::vector<Games> PromoGames;

  bool EnabePromotion = false;
  Developers Developr = Developers::Halvenor;
  Promo PromoType = Promo::Banner;
  float RepeatRate = 5;  // seconds between two games
  Ref<GameObject> PromotionPanel;
  Ref<GameObject> BannerPanel;
  Ref<GameObject> FramePanel;
  Ref<Image> Icon_banner;
  Ref<Image> Icon_frame;
  Ref<Text> Name_banner;

  std::optional<TextAsset> DeveloperFile;  // the publisher file as loaded; empty when missing
  std::string promoLink;                   // store page of the game on show; empty before the first
  int32_t index = 0;                       // the game to show next

  // Reads the publisher file of `Developr` into PromoGames and marks the list read.
  void GetGames();
  // Timer "RepeatPromo": shows the game at `index` and moves on, wrapping after the last.
  void RepeatPromo();
  // The panel's click: opens the shown game's store page, if one has been shown yet.
  void OpenPromoGame();

 protected:
  void Start() override;
};

}  // namespace airtime
