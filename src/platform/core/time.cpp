#include "platform/core/time.h"

#include <cassert>

namespace airtime {
namespace {
TimeState gFallback;
TimeState* gState = &gFallback;
}  // namespace

void Time::Bind(TimeState* state) { gState = state ? state : &gFallback; }
TimeState& Time::State() { return *gState; }

float Time::DeltaTime() { return gState->inFixedStep ? gState->fixedDeltaTime : gState->deltaTime; }
float Time::UnscaledDeltaTime() { return gState->unscaledDeltaTime; }
float Time::FixedDeltaTime() { return gState->fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0) gState->fixedDeltaTime = seconds;
}
float Time::TimeScale() { return gState->timeScale; }
void Time::SetTimeScale(float scale) { gState->timeScale = scale < 0 ? 0 : scale; }
double Time::GameTime() { return gState->gameTime; }
double Time::RealTime() { return gState->realTime; }
double Time::FixedTime() { return gState->fixedTime; }
int64_t Time::FrameCount() { return gState->frameCount; }

}  // namespace airtime
