/*
 * Maps a CountDown's clip index to a text and animates the label's scale. LateUpdate restarts its
 * own timer whenever the index changes, and that timer decides both when the go text ends and how
 * large the label is.
 */
#include "gameplay/hud/hud_countdown.h"

#include <algorithm>

#include "gameplay/count_down.h"
#include "gameplay/hud/hud_sources.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"

namespace airtime {

void HudCountdown::Describe(TypeBuilder<HudCountdown>& t) {
  t.Field("countDown", &HudCountdown::countDown);
  t.Field("label", &HudCountdown::label);
  t.Field("goSeconds", &HudCountdown::goSeconds);
  t.Field("popSeconds", &HudCountdown::popSeconds);
  t.Field("popScale", &HudCountdown::popScale);
}

const char* HudCountdown::TextFor(int c) {
  // The clip at index c + 1 has just started: index 3 says "3", index 0 is the go signal.
  switch (c) {
    case 2:
      return "3";
    case 1:
      return "2";
    case 0:
      return "1";
    case -1:
      return "GO!";
    default:
      return "";
  }
}

void HudCountdown::LateUpdate() {
  Text* text = label.Get();
  CountDown* count = countDown.Get();
  if (!text) return;
  // The -2 stands in for a missing CountDown and has no text of its own.
  int c = count ? count->c : -2;
  if (c != shownIndex_) {
    shownIndex_ = c;
    sinceChange_ = 0;
  } else {
    sinceChange_ += Time::DeltaTime();
  }
  const bool goOver = c < 0 && sinceChange_ >= goSeconds;
  const char* wanted = goOver || !count ? "" : TextFor(c);
  hud::SetText(text, wanted);
  GameObject& object = text->GetGameObject();
  // A popSeconds of 0 or less means full size at once and avoids dividing by zero.
  float t = popSeconds > 0 ? std::clamp(sinceChange_ / popSeconds, 0.0f, 1.0f) : 1.0f;
  // With popScale 1.8 and t = 0.5 the eased part is 0.75, so s = 1.8 - 0.8 * 0.75 = 1.2.
  float s = popScale + (1 - popScale) * (1 - (1 - t) * (1 - t));  // eases out to 1
  object.GetTransform().SetLocalScale({s, s, 1});
}

}  // namespace airtime
