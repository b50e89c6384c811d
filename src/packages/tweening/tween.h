#pragma once
// Tweens: a value driven from where it is now to an end value over a duration, along an ease curve.
//
//   Tween::Scale(panel, 1, 0.25f).SetEase(Ease::OutBounce).SetOnComplete([] { ... });
//   Tween::FillAmount(star, 1, 0.1f).SetOnComplete(...);
//
// Tweens run in game time (time scale 0 holds them) unless SetIgnoreTimeScale is asked for. A tween
// starts advancing on the frame after the one it was made in and ends exactly on its end value.
// Every tween belongs to a target object: once the target is destroyed the tween is dropped
// without running its callback. Tweens live in the running engine and end with it.

#include <cstdint>
#include <functional>

#include "packages/tweening/ease.h"
#include "platform/core/object.h"

namespace airtime {

class Transform;

// Refers to one tween; the setters do nothing once the tween has ended or been cancelled.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}

  TweenHandle& SetEase(Ease ease);
  // Runs once, on the main thread, right after the tween has reached its end value.
  TweenHandle& SetOnComplete(std::function<void()> onComplete);
  // Seconds to wait before the value starts moving.
  TweenHandle& SetDelay(float seconds);
  // Plays `count` times in all (-1: forever); `yoyo` plays every second run backwards.
  TweenHandle& SetLoops(int count, bool yoyo = false);
  // Runs on real time, so a paused game (time scale 0) does not hold it.
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);

  void Cancel();
  bool IsActive() const;
  uint64_t Id() const { return id_; }
  explicit operator bool() const { return IsActive(); }

 private:
  uint64_t id_ = 0;  // 0: no tween
};

class Tween {
 public:
  // Scales `transform` uniformly: its local scale goes from what it is now to (value, value, value).
  static TweenHandle Scale(Transform& transform, float value, float duration);
  // Drives an image's fill amount from what it is now to `value`. Works with any component that
  // has FillAmount() and SetFillAmount(float) (the UI Image).
  template <typename Fillable>
  static TweenHandle FillAmount(Fillable& image, float value, float duration) {
    float from = image.FillAmount();
    Ref<Fillable> target(&image);
    return Value(image, from, value, duration, [target](float v) {
      if (Fillable* i = target.Get()) i->SetFillAmount(v);
    });
  }
  // The general form: calls `apply` each frame with the eased value between `from` and `to`.
  // `lifetime` is the target: when it is destroyed the tween ends silently.
  static TweenHandle Value(const Object& lifetime, float from, float to, float duration,
                           std::function<void(float)> apply);

  // Cancels every tween whose target is `target`; no callback runs. Returns how many ended.
  static int Cancel(const Object& target);
  static bool IsTweening(const Object& target);
  // Tweens of the running engine that have not ended.
  static int ActiveCount();
};

}  // namespace airtime
