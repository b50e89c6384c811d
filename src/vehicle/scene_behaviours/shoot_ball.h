#pragma once
// A trigger zone on the course that, when the player's vehicle enters it, frees a set of props and
// throws each of them up and sideways. It stays armed: every entry throws them again.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class ShootBall final : public Component {
 public:
  static void Describe(TypeBuilder<ShootBall>& t);
  const char* TypeName() const override { return "ShootBall"; }

  // The thrown props; each needs a Rigidbody.
  std::vector<Ref<GameObject>> objects;
  // Sideways share of the throw: the force is (angle * 550, 550, 0) newtons for one physics step.
  float angle = 0;

  static constexpr float kThrowForce = 550;

 protected:
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace airtime
