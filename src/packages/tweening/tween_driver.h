#pragma once
// Holds and advances the running engine's tweens once per frame, on an object of its own that is
// kept across scene loads. Made on the first tween; game code uses Tween (tween.h) instead.

#include <cstdint>
#include <deque>
#include <functional>

#include "packages/tweening/ease.h"
#include "platform/core/component.h"

namespace airtime {

struct TweenState {
  uint64_t id = 0;
  Ref<Object> target;
  float from = 0;
  float to = 1;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  std::function<void(float)> apply;
  std::function<void()> onComplete;
  int loopsLeft = 1;  // runs still to play, this one included; < 0 forever
  bool yoyo = false;
  bool backwards = false;
  bool ignoreTimeScale = false;
  int64_t createdFrame = 0;
  double elapsed = 0;  // seconds into the current run, delay included
  bool ended = false;
};

class TweenDriver final : public Component {
 public:
  const char* TypeName() const override { return "TweenDriver"; }

  // The running engine's driver, made on first use; nullptr (with an error) when no engine runs.
  static TweenDriver* Get();
  static TweenDriver* Find();

  uint64_t Add(TweenState state);
  TweenState* Lookup(uint64_t id);
  int CancelTarget(const Object& target);
  bool HasTarget(const Object& target) const;
  int ActiveCount() const;

 protected:
  void Update() override;

 private:
  void Advance(TweenState& tween);

  std::deque<TweenState> tweens_;  // a deque: callbacks may add tweens while one is being advanced
};

}  // namespace airtime
