/*
 * Plays one configured tween on the object's own transform, reading and writing position, Euler
 * angles or scale as animationType selects. Awake records the first pose, Start plays if autoPlay
 * is set, and Restart writes that pose back before starting a new tween. The tween itself runs a
 * progress value from 0 to 1, and the callback blends the vectors with it.
 */
#include "packages/tweening/tween_animation.h"

#include "platform/core/transform.h"
#include "platform/scene/reflection.h"

namespace airtime {

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
  t.Field("animationType", &TweenAnimation::animationType);
  t.Field("endValue", &TweenAnimation::endValue);
  t.Field("relative", &TweenAnimation::relative);
  t.Field("duration", &TweenAnimation::duration);
  t.Field("delay", &TweenAnimation::delay);
  t.Field("ease", &TweenAnimation::ease);
  t.Field("loops", &TweenAnimation::loops);
  t.Field("yoyo", &TweenAnimation::yoyo);
  t.Field("autoPlay", &TweenAnimation::autoPlay);
  t.Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
  t.Operation("Play", &TweenAnimation::Play);
  t.Operation("Restart", &TweenAnimation::Restart);
  t.Operation("Stop", &TweenAnimation::Stop);
}

void TweenAnimation::Awake() { first_ = Read(); }

void TweenAnimation::Start() {
  if (autoPlay) Play();
}

Vector3 TweenAnimation::Read() const {
  const Transform& t = GetTransform();
  switch (animationType) {
    case TweenAnimationType::Move:
      return t.LocalPosition();
    case TweenAnimationType::Rotate:
      return t.LocalEulerAngles();
    case TweenAnimationType::Scale:
      return t.LocalScale();
  }
  return t.LocalPosition();
}

void TweenAnimation::Write(const Vector3& value) {
  Transform& t = GetTransform();
  switch (animationType) {
    case TweenAnimationType::Move:
      t.SetLocalPosition(value);
      break;
    case TweenAnimationType::Rotate:
      t.SetLocalEulerAngles(value);
      break;
    case TweenAnimationType::Scale:
      t.SetLocalScale(value);
      break;
  }
}

void TweenAnimation::Play() {
  // A tween still waiting out its delay counts as playing, so it is left alone.
  if (!IsPlaying()) Restart();
}

void TweenAnimation::Restart() {
  // Without this the old tween would keep writing the same transform alongside the new one.
  playing_.Cancel();
  Write(first_);
  Vector3 start = first_;
  // With a first x of 2 and an endValue x of 5, relative ends at 7, otherwise at 5.
  Vector3 end = relative ? first_ + endValue : endValue;
  Ref<TweenAnimation> self(this);
  playing_ = Tween::Value(*this, 0, 1, duration,
                          [self, start, end](float p) {
                            if (TweenAnimation* a = self.Get()) a->Write(p >= 1 ? end : start + (end - start) * p);
                          })
                 .SetEase(ease)
                 .SetDelay(delay)
                 .SetLoops(loops, yoyo)
                 .SetIgnoreTimeScale(ignoreTimeScale);
}

void TweenAnimation::Stop() { playing_.Cancel(); }

}  // namespace airtime
