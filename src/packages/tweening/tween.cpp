/*
 * Turns tween calls into entries in the driver's list and into later edits of those entries.
 * Starting a tween goes through TweenDriver::Get(), which may create the driver; lookups, cancels
 * and queries use Find() and work without one. A handle holds just an id and looks its state up
 * again on each call, so a stale handle does nothing.
 */
#include "packages/tweening/tween.h"

#include "packages/tweening/tween_driver.h"
#include "platform/core/transform.h"

namespace airtime {
namespace {

TweenState* Find(uint64_t id) {
  TweenDriver* driver = TweenDriver::Find();
  return driver && id ? driver->Lookup(id) : nullptr;
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenState* t = Find(id_)) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
  if (TweenState* t = Find(id_)) t->onComplete = std::move(onComplete);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenState* t = Find(id_)) t->delay = seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, bool yoyo) {
  if (TweenState* t = Find(id_)) {
    // The driver stops at exactly 1, so a count of 0 would run forever; it becomes one run.
    t->loopsLeft = count == 0 ? 1 : count;
    t->yoyo = yoyo;
  }
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (TweenState* t = Find(id_)) t->ignoreTimeScale = ignore;
  return *this;
}

void TweenHandle::Cancel() {
  // Only marks the entry; the driver erases it after a pass, so a callback may cancel during one.
  if (TweenState* t = Find(id_)) t->ended = true;
}

bool TweenHandle::IsActive() const {
  TweenState* t = Find(id_);
  // A destroyed target counts as inactive even before the driver's next pass marks the tween
  // ended.
  return t && t->target;
}

TweenHandle Tween::Value(const Object& lifetime, float from, float to, float duration,
                         std::function<void(float)> apply) {
  TweenDriver* driver = TweenDriver::Get();
  if (!driver) return {};
  TweenState state;
  state.target = Ref<Object>(&lifetime);
  state.from = from;
  state.to = to;
  state.duration = duration > 0 ? duration : 0;
  state.apply = std::move(apply);
  return TweenHandle(driver->Add(std::move(state)));
}

TweenHandle Tween::Scale(Transform& transform, float value, float duration) {
  Ref<Transform> target(&transform);
  Vector3 from = transform.LocalScale();
  Vector3 to(value, value, value);
  return Value(transform, 0, 1, duration, [target, from, to](float progress) {
    if (Transform* t = target.Get()) t->SetLocalScale(progress >= 1 ? to : from + (to - from) * progress);
  });
}

int Tween::Cancel(const Object& target) {
  TweenDriver* driver = TweenDriver::Find();
  return driver ? driver->CancelTarget(target) : 0;
}

bool Tween::IsTweening(const Object& target) {
  TweenDriver* driver = TweenDriver::Find();
  return driver && driver->HasTarget(target);
}

int Tween::ActiveCount() {
  TweenDriver* driver = TweenDriver::Find();
  return driver ? driver->ActiveCount() : 0;
}

}  // namespace airtime
