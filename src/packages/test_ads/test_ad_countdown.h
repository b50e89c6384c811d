#pragma once
// The countdown of a rewarded test video: counts real time (the game may have frozen its time
// scale), shows the seconds left, and once they have run out says so and runs `onElapsed` once.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {
class Text;
}

namespace airtime::testads {

class TestAdCountdown final : public Component {
 public:
  double remaining = 5;
  Ref<Text> label;
  std::function<void()> onElapsed;

  bool Elapsed() const { return elapsed_; }
  const char* TypeName() const override { return "TestAdCountdown"; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowRemaining();
  bool elapsed_ = false;
};

}  // namespace airtime::testads
