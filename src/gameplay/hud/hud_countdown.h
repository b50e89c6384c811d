#pragma once
// The start count on screen, "3", "2", "1", "GO!", each shown as its clip starts: it follows the
// CountDown's clip index, so picture and sound cannot drift apart. Each number pops in large and
// settles; "GO!" goes after `goSeconds`.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class CountDown;
class Text;

class HudCountdown final : public Component {
 public:
  static void Describe(TypeBuilder<HudCountdown>& t);
  const char* TypeName() const override { return "HudCountdown"; }
  bool PresentationOnly() const override { return true; }

  Ref<CountDown> countDown;
  Ref<Text> label;
  float goSeconds = 1;      // game seconds "GO!" stays up
  float popSeconds = 0.3f;  // how long a number takes to shrink to its size
  float popScale = 1.8f;    // how large it starts

  // The text for a CountDown whose next clip index is `c` (3 before the first beep).
  static const char* TextFor(int c);

 protected:
  void LateUpdate() override;

 private:
  int shownIndex_ = 3;
  float sinceChange_ = 0;
};

}  // namespace airtime
