/*
 * Runs a promotion panel from a list of games shared by the whole process. Start() fills the list
 * if no panel has done so yet, picks the layout and starts a repeating timer; each tick shows one
 * game and stores its page link for a click to open. The list and its flag are static, while the
 * position and the link belong to the panel, so two panels step through the same games
 * independently.
 */
#include "engagement/quon_cross_promotion.h"

#include "engagement/publisher_file.h"
#include "platform/core/log.h"
#include "platform/scene/reflection.h"
#include "platform/services/application.h"
#include "platform/services/store_links.h"
#include "platform/storage/resources.h"

namespace airtime {

namespace {

constexpr float kFirstPromoSeconds = 1;

void SetActiveIfSet(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

bool Quon_CrossPromotion::Initialized = false;
std::vector<Games> Quon_CrossPromotion::PromoGames;

void Quon_CrossPromotion::Describe(TypeBuilder<Quon_CrossPromotion>& t) {
  t.Field("EnabePromotion", &Quon_CrossPromotion::EnabePromotion);
  t.Field("Developr", &Quon_CrossPromotion::Developr);
  t.Field("PromoType", &Quon_CrossPromotion::PromoType);
  t.Field("RepeatRate", &Quon_CrossPromotion::RepeatRate);
  t.Field("PromotionPanel", &Quon_CrossPromotion::PromotionPanel);
  t.Field("BannerPanel", &Quon_CrossPromotion::BannerPanel);
  t.Field("FramePanel", &Quon_CrossPromotion::FramePanel);
  t.Field("Icon_banner", &Quon_CrossPromotion::Icon_banner);
  t.Field("Icon_frame", &Quon_CrossPromotion::Icon_frame);
  t.Field("Name_banner", &Quon_CrossPromotion::Name_banner);
  t.Operation("RepeatPromo", &Quon_CrossPromotion::RepeatPromo);
  t.Operation("OpenPromoGame", &Quon_CrossPromotion::OpenPromoGame);
}

void Quon_CrossPromotion::Start() {
  // Even a panel that promotes nothing reads the list, so the first panel's publisher decides.
  if (!Initialized) GetGames();
  if (!EnabePromotion) {
    SetActiveIfSet(PromotionPanel, false);
    return;
  }
  // The first game appears after one second, not at once. With the default rate of 5 the games
  // change at about 1, 6 and 11 seconds.
  InvokeRepeating("RepeatPromo", kFirstPromoSeconds, RepeatRate, [this] { RepeatPromo(); });
  SetActiveIfSet(PromotionPanel, true);
  bool frame = PromoType == Promo::Frame;
  SetActiveIfSet(FramePanel, frame);
  SetActiveIfSet(BannerPanel, !frame);
}

void Quon_CrossPromotion::GetGames() {
  DeveloperFile = Resources::LoadText(PublisherFilePath(Developr));
  // The returned vector is a temporary that lives until the loop ends, so its games can be moved
  // out instead of copied.
  for (Games& game : ReadPublisherGames(DeveloperFile, Developr)) PromoGames.push_back(std::move(game));
  // Also after a bad file: every later panel shares the (empty) list instead of reporting it again.
  Initialized = true;
}

void Quon_CrossPromotion::RepeatPromo() {
  if (PromoGames.empty()) return;
  // `index` is a public field and the list is shared, so the position is checked on each tick; a
  // value out of range starts again at the first game.
  if (index < 0 || static_cast<size_t>(index) >= PromoGames.size()) index = 0;
  const Games& game = PromoGames[static_cast<size_t>(index)];
  if (PromoType == Promo::Banner) {
    if (Image* icon = Icon_banner.Get()) icon->sprite = game.Icon;
    if (Text* name = Name_banner.Get()) name->text = game.Name;
  } else {
    if (Image* icon = Icon_frame.Get()) icon->sprite = game.Icon;
  }
  // Set in the same tick as the picture, so a click opens the game on show and not the one `index`
  // is about to point to.
  promoLink = StoreWebPage(game.BundleID, Application::Settings().storeHost);
  // With three games, position 2 is followed by 0; with a single game the position stays at 0.
  index = static_cast<size_t>(index) + 1 == PromoGames.size() ? 0 : index + 1;
}

void Quon_CrossPromotion::OpenPromoGame() {
  Log::Info("promo link");
  if (!promoLink.empty()) Application::OpenURL(promoLink);
}

}  // namespace airtime
