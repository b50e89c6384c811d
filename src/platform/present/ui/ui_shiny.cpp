/*
 * Each update turns elapsed unscaled time into a sweep position, running a clock through the sweep
 * and then the gap, where the position is -1.
 */
#include "platform/present/ui/ui_shiny.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/scene/reflection.h"

namespace airtime {

void UIShiny::Play() {
  playing_ = true;
  clock_ = 0;
  location_ = 0;
}

void UIShiny::OnEnable() {
  if (loop) Play();
}

void UIShiny::Update() {
  if (!playing_) return;
  clock_ += Time::UnscaledDeltaTime();
  float sweep = duration > 0 ? duration : 0.001f;
  float cycle = sweep + (interval > 0 ? interval : 0);
  if (clock_ >= cycle) {
    if (!loop) {
      playing_ = false;
      location_ = -1;
      return;
    }
    // Keeps the overshoot so the rhythm does not drift: with duration 1 and interval 2, a clock of
    // 3.25 becomes 0.25, a quarter across.
    clock_ = std::fmod(clock_, cycle);
  }
  location_ = clock_ < sweep ? clock_ / sweep : -1;
}

void UIShiny::Describe(TypeBuilder<UIShiny>& t) {
  t.Field("width", &UIShiny::width);
  t.Field("rotation", &UIShiny::rotation);
  t.Field("softness", &UIShiny::softness);
  t.Field("brightness", &UIShiny::brightness);
  t.Field("color", &UIShiny::color);
  t.Field("duration", &UIShiny::duration);
  t.Field("interval", &UIShiny::interval);
  t.Field("loop", &UIShiny::loop);
  t.Operation("Play", &UIShiny::Play);
}

}  // namespace airtime
