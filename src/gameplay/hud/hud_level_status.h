#pragma once
// Revives left and the objective progress ("2/3": objectives reached of the level's total), from
// GameManager and the running level's controller.

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Text;

class HudLevelStatus final : public Component {
 public:
  static void Describe(TypeBuilder<HudLevelStatus>& t);
  const char* TypeName() const override { return "HudLevelStatus"; }
  bool PresentationOnly() const override { return true; }

  Ref<Text> revives;     // "3"
  Ref<Text> objectives;  // "1/3"

 protected:
  void LateUpdate() override;
};

}  // namespace airtime
