#pragma once
// A tween configured in the scene and played by its object: move, rotate or scale the object's own
// transform from the pose it has when the component wakes to `endValue`. Restart() puts the object
// back at that first pose and plays again from the beginning (a trigger replaying a moving obstacle).

#include <cstdint>

#include "packages/tweening/ease.h"
#include "packages/tweening/tween.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/enum_names.h"

namespace airtime {

enum class TweenAnimationType : int32_t {
  Move,    // local position
  Rotate,  // local Euler angles in degrees
  Scale,   // local scale
};

template <typename T>
class TypeBuilder;

class TweenAnimation final : public Component {
 public:
  static void Describe(TypeBuilder<TweenAnimation>& t);
  const char* TypeName() const override { return "TweenAnimation"; }

  TweenAnimationType animationType = TweenAnimationType::Move;
  Vector3 endValue{0, 0, 0};
  bool relative = false;  // endValue is added to the first pose instead of replacing it
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  int32_t loops = 1;  // runs in all; -1 forever
  bool yoyo = false;  // every second run plays backwards
  bool autoPlay = true;
  bool ignoreTimeScale = false;

  // Starts from the beginning unless it is already playing.
  void Play();
  // Back to the first pose, then plays from the beginning (delay included).
  void Restart();
  // Holds the object where it is now.
  void Stop();
  bool IsPlaying() const { return playing_.IsActive(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Vector3 Read() const;
  void Write(const Vector3& value);

  Vector3 first_{0, 0, 0};
  TweenHandle playing_;
};

}  // namespace airtime

template <>
struct airtime::EnumNames<airtime::TweenAnimationType> {
  static constexpr airtime::EnumName<airtime::TweenAnimationType> kEntries[] = {
      {airtime::TweenAnimationType::Move, "Move"},
      {airtime::TweenAnimationType::Rotate, "Rotate"},
      {airtime::TweenAnimationType::Scale, "Scale"}};
};
