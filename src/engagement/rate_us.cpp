/*
 * Opens and closes the rating dialog, animates the chosen stars and switches between the two
 * sub-panels. Opening and closing both go through ShowRateUs(bool), which does nothing once the
 * rated preference is set. A star click resets the whole row and starts a chain in which each
 * finished star starts the next, with `index` marking how far it has come. The static Instance
 * lets the operations without an argument close the dialog that started last, whichever RateUs
 * they are called on.
 */
#include "engagement/rate_us.h"

#include <algorithm>
#include <string>

#include "packages/tweening/tween.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/scene/reflection.h"
#include "platform/storage/preferences.h"

namespace airtime {

namespace {

constexpr const char* kRatedKey = "RateUs";
constexpr float kSnapSeconds = 0.01f;
constexpr float kPopSeconds = 0.25f;
constexpr float kStarSeconds = 0.1f;

void SetActiveIfSet(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

Ref<RateUs> RateUs::Instance;

void RateUs::Describe(TypeBuilder<RateUs>& t) {
  t.Field("TweenPanel", &RateUs::TweenPanel);
  t.Field("_ease", &RateUs::_ease);
  t.Field("Stars", &RateUs::Stars);
  t.Field("RatingStar", &RateUs::RatingStar);
  t.Field("_RateUs", &RateUs::_RateUs);
  t.Field("_ThankYou", &RateUs::_ThankYou);
  t.Field("index", &RateUs::index);
  // Scene bindings pick an operation by name alone, so the opener (with its bool) is the one
  // registered as "ShowRateUs"; the rated button binds "Rated".
  t.Operation("ShowRateUs", static_cast<void (RateUs::*)(bool)>(&RateUs::ShowRateUs));
  t.Operation("Rated", static_cast<void (RateUs::*)()>(&RateUs::ShowRateUs));
  t.Operation("ThankYou", &RateUs::ThankYou);
  t.Operation("OnclickStars", &RateUs::OnclickStars);
}

void RateUs::Start() {
  Instance = this;
  GetGameObject().SetActive(false);
}

void RateUs::ShowRateUs(bool val) {
  if (Preferences::GetInt(kRatedKey) != 0) {
    Log::Info("Already Rated");
    return;
  }
  GetGameObject().SetActive(val);
  Transform* firstChild = GetTransform().ChildCount() > 0 ? GetTransform().GetChild(0) : nullptr;
  GameObject* panel = TweenPanel.Get();
  if (!panel) Log::Error("RateUs on '" + GetGameObject().Path() + "': TweenPanel is not set, so nothing pops in");
  // A new opening or closing replaces whatever the panel was still doing.
  if (panel) Tween::Cancel(panel->GetTransform());
  if (val) {
    if (firstChild) firstChild->Owner().SetActive(true);
    if (!panel) return;
    Ref<Transform> target(&panel->GetTransform());
    Ease ease = _ease;
    // The panel snaps to scale 0 in 0.01 s and then grows to full size in 0.25 s. The growth
    // starts from the completion callback so that the two tweens do not drive the scale at the
    // same time. The callback runs later, so it holds a Ref and checks it in case the panel is
    // gone by then.
    Tween::Scale(panel->GetTransform(), 0, kSnapSeconds).SetOnComplete([target, ease] {
      if (Transform* t = target.Get()) Tween::Scale(*t, 1, kPopSeconds).SetEase(ease);
    });
  } else {
    if (panel) Tween::Scale(panel->GetTransform(), 0, kSnapSeconds);
    if (firstChild) firstChild->Owner().SetActive(true);
  }
}

void RateUs::ShowRateUs() {
  // Closing has to come before the preference is set: ShowRateUs(bool) returns at once when the
  // key is nonzero, so the other order would leave the dialog on screen.
  if (RateUs* dialog = Instance.Get()) dialog->ShowRateUs(false);
  Preferences::SetInt(kRatedKey, 1);
  Preferences::Save();
}

void RateUs::ThankYou() {
  if (RateUs* dialog = Instance.Get()) dialog->ShowRateUs(false);
}

void RateUs::OnclickStars(int32_t x) {
  int32_t starCount = static_cast<int32_t>(Stars.size());
  if (x < 1 || x > starCount)
    Log::Error("RateUs on '" + GetGameObject().Path() + "': star " + std::to_string(x) +
               " clicked, but the stars run from 1 to " + std::to_string(starCount) +
               "; check the star buttons' arguments");
  if (x < 1 || starCount == 0) return;
  // A click beyond the row is logged and then counts as the last star: with five stars, 7 becomes
  // 5.
  x = std::min(x, starCount);
  for (const Ref<Image>& star : Stars) {
    Image* image = star.Get();
    if (!image) continue;
    // An earlier choice may still be filling; its chain must not carry on into this one.
    Tween::Cancel(*image);
    image->SetFillAmount(0);
    // Taken from the whole row here; a star gets it back when its own fill ends.
    image->raycastTarget = false;
  }
  index = 0;
  FillStars(x);
}

void RateUs::FillStars(int32_t totalStarsToFill) {
  totalStarsToFill = std::min(totalStarsToFill, static_cast<int32_t>(Stars.size()));
  // Runs again for each star of the chain, but with the same total, so the sub-panel picked at the
  // first star stays.
  ChooseSubPanel(totalStarsToFill);
  if (index < 0 || index >= totalStarsToFill) return;
  // The callback can outlive this call, so it captures Refs and a copy of the total instead of
  // `this`. If the dialog is gone when a star finishes, the chain simply ends.
  Ref<RateUs> self(this);
  Ref<Image> star = Stars[static_cast<size_t>(index)];
  auto filled = [self, star, totalStarsToFill] {
    RateUs* dialog = self.Get();
    if (!dialog) return;
    if (Image* image = star.Get()) image->raycastTarget = true;
    dialog->index += 1;
    if (dialog->index < totalStarsToFill) dialog->FillStars(totalStarsToFill);
  };
  if (Image* image = star.Get())
    Tween::FillAmount(*image, 1, kStarSeconds).SetOnComplete(filled);
  else
    filled();  // a star the scene lost: go on with the next one
}

void RateUs::ChooseSubPanel(int32_t totalStarsToFill) {
  // With the default RatingStar of 3, four stars lead to the store request and three to the
  // thanks. Both panels are set on each call, so a new choice also hides the panel of the previous
  // one.
  bool storeRequest = totalStarsToFill > RatingStar;
  SetActiveIfSet(_RateUs, storeRequest);
  SetActiveIfSet(_ThankYou, !storeRequest);
}

}  // namespace airtime
