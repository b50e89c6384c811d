#include "packages/tweening/tween_driver.h"

#include <algorithm>
#include <atomic>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace airtime {
namespace {

// Ids are unique for the whole process, so a handle from an earlier engine never finds a new tween.
std::atomic<uint64_t> gNextId{1};
Ref<TweenDriver> gDriver;

// Float steps of 1/60 s add up to a hair under a whole duration; this much counts as done.
constexpr double kEndTolerance = 1e-6;

void Apply(TweenState& tween, double progress) {
  float value;
  if (progress >= 1) {
    value = tween.backwards ? tween.from : tween.to;
  } else {
    float t = static_cast<float>(tween.backwards ? 1 - progress : progress);
    value = tween.from + (tween.to - tween.from) * EvaluateEase(tween.ease, t);
  }
  if (tween.apply) tween.apply(value);
}

}  // namespace

TweenDriver* TweenDriver::Find() { return gDriver.Get(); }

TweenDriver* TweenDriver::Get() {
  if (TweenDriver* driver = gDriver.Get()) return driver;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) {
    Log::Error("A tween was started while no engine is running; it is ignored");
    return nullptr;
  }
  GameObject* object = engine->Scenes().PersistentScene().CreateObject("TweenDriver");
  TweenDriver* driver = object->AddComponent<TweenDriver>();
  gDriver = Ref<TweenDriver>(driver);
  return driver;
}

uint64_t TweenDriver::Add(TweenState state) {
  state.id = gNextId++;
  state.createdFrame = Time::FrameCount();
  tweens_.push_back(std::move(state));
  return tweens_.back().id;
}

TweenState* TweenDriver::Lookup(uint64_t id) {
  for (TweenState& tween : tweens_)
    if (tween.id == id && !tween.ended) return &tween;
  return nullptr;
}

int TweenDriver::CancelTarget(const Object& target) {
  int cancelled = 0;
  for (TweenState& tween : tweens_) {
    if (tween.ended || tween.target.Get() != &target) continue;
    tween.ended = true;
    ++cancelled;
  }
  return cancelled;
}

bool TweenDriver::HasTarget(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const TweenState& t) { return !t.ended && t.target.Get() == &target; });
}

int TweenDriver::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const TweenState& t) { return !t.ended && t.target; }));
}

void TweenDriver::Update() {
  // Tweens added by callbacks during this pass wait for the next frame (their createdFrame).
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) Advance(tweens_[i]);
  std::erase_if(tweens_, [](const TweenState& t) { return t.ended; });
}

void TweenDriver::Advance(TweenState& tween) {
  if (tween.ended) return;
  if (!tween.target) {
    tween.ended = true;  // the target is gone: no value, no callback
    return;
  }
  if (tween.createdFrame == Time::FrameCount()) return;

  tween.elapsed += tween.ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  double run = tween.elapsed - tween.delay;
  if (run < 0) return;
  if (tween.duration > 0 && run + kEndTolerance < tween.duration) {
    Apply(tween, run / tween.duration);
    return;
  }

  Apply(tween, 1);
  if (tween.loopsLeft != 1) {
    // Another run follows; the delay belongs to the first one only.
    if (tween.loopsLeft > 1) --tween.loopsLeft;
    tween.elapsed = std::max(0.0, run - tween.duration);
    tween.delay = 0;
    if (tween.yoyo) tween.backwards = !tween.backwards;
    return;
  }
  tween.ended = true;
  auto onComplete = std::move(tween.onComplete);
  if (onComplete && tween.target) onComplete();
}

}  // namespace airtime
