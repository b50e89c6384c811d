#pragma once
// The celebration at the level's last finish point: confetti over the car and fireworks bursting
// above the gate once the final objective is done (a "FinishPoint" trigger entered and no objective
// left open).

#include "platform/core/component.h"
#include "platform/core/contact.h"
#include "platform/core/math.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class FinishFireworks final : public Component {
 public:
  static void Describe(TypeBuilder<FinishFireworks>& t);
  const char* TypeName() const override { return "FinishFireworks"; }
  bool PresentationOnly() const override { return true; }

  int shells = 5;               // fireworks bursts
  float shellInterval = 0.35f;  // seconds between them
  float height = 14;            // metres above the finish point

 protected:
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  void Confetti();
  void Shell(int index);

  bool pending_ = false;  // a finish point was entered; celebrate if it was the last one
  Vector3 finish_{0, 0, 0};
  int fired_ = -1;  // shells burst so far; -1 before the celebration
  float clock_ = 0;
};

}  // namespace airtime
