/*
 * Binds the shared clocks to a given state or, on null, back to the fallback, and ignores fixed
 * steps that are not positive.
 */
#include "platform/core/time.h"

namespace airtime {

TimeState Time::fallback_;

void Time::Bind(TimeState* state) { state_ = state ? state : &fallback_; }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0) state_->fixedDeltaTime = seconds;
}
void Time::SetTimeScale(float scale) { state_->timeScale = scale < 0 ? 0 : scale; }

}  // namespace airtime
