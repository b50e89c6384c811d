#pragma once
// A trigger zone on the course that, when the player's vehicle enters it, lets a set of held props go
// (they fall or topple). It stays armed: every entry frees them again.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace airtime {

template <typename T>
class TypeBuilder;

class MoveScript final : public Component {
 public:
  static void Describe(TypeBuilder<MoveScript>& t);
  const char* TypeName() const override { return "MoveScript"; }

  // The props let go; each needs a Rigidbody, normally kinematic until then.
  std::vector<Ref<GameObject>> objects;

 protected:
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace airtime
