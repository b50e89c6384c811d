#pragma once
// Instruction messages shown one at a time in a panel. The scene acknowledges the message on screen
// by its number (counted from 1); three seconds later the next one appears, and after the last one
// the tutorial counts as one completed objective of the level.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class GameObject;

class GameTutorial final : public Component {
 public:
  static void Describe(TypeBuilder<GameTutorial>& t);
  const char* TypeName() const override { return "GameTutorial"; }

  std::vector<Ref<GameObject>> Instruction;  // the messages in showing order
  Ref<GameObject> MsgPanel;                  // shown behind the current message
  bool nextMsg = false;                      // a message is on screen, waiting to be acknowledged
  int32_t x = 0;                             // the number the next acknowledgement must name

  // Acknowledges message `count`; ignored unless that message is the one waiting.
  void ShowInstruction(int32_t count);

 protected:
  void Start() override;

 private:
  Routine ShowNextMsg(int32_t acknowledged);
  // The message with this number (from 1); null, with the fault logged, when there is none.
  GameObject* Message(int32_t number) const;
  void SetPanel(bool active);
};

}  // namespace airtime
