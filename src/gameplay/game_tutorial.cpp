/*
 * Leads the player through numbered messages. Start shows message 1, ShowInstruction takes the
 * acknowledgement of the message on screen, and the routine ShowNextMsg shows the following one
 * after a pause or, after the last, reports the task complete. nextMsg and x form the shared gate:
 * an acknowledgement counts only while nextMsg is set and its number equals x, so repeated and
 * early presses fall through.
 */
#include "gameplay/game_tutorial.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/reflection.h"
#include "state/game_manager.h"

namespace airtime {
namespace {

constexpr float kPauseBetweenMessages = 3.0f;  // seconds of game time

}  // namespace

void GameTutorial::Describe(TypeBuilder<GameTutorial>& t) {
  t.Field("Instruction", &GameTutorial::Instruction);
  t.Field("MsgPanel", &GameTutorial::MsgPanel);
  t.Field("nextMsg", &GameTutorial::nextMsg);
  t.Field("x", &GameTutorial::x);
  t.Operation("ShowInstruction", &GameTutorial::ShowInstruction);
}

GameObject* GameTutorial::Message(int32_t number) const {
  const bool inRange = number >= 1 && number <= static_cast<int32_t>(Instruction.size());
  GameObject* message = inRange ? Instruction[number - 1].Get() : nullptr;
  if (!message)
    Log::Error("GameTutorial on '" + GetGameObject().Path() + "': message number " + std::to_string(number) +
               (inRange ? " is not set in Instruction"
                        : " is outside Instruction (" + std::to_string(Instruction.size()) + " messages)") +
               "; the tutorial stays as it is");
  return message;
}

void GameTutorial::SetPanel(bool active) {
  if (GameObject* panel = MsgPanel.Get()) panel->SetActive(active);
}

void GameTutorial::Start() {
  GameObject* first = Message(1);
  if (!first) return;
  SetPanel(true);
  first->SetActive(true);
  nextMsg = true;
  // With x at its default of 0 this gives 1, the number of the message just shown.
  x = x + 1;
}

void GameTutorial::ShowInstruction(int32_t count) {
  // A number no message has is a mistake in the button's binding, not a late press: Message says so.
  if (count < 1 || count > static_cast<int32_t>(Instruction.size())) {
    Message(count);
    return;
  }
  if (!nextMsg || count != x) return;
  GameObject* acknowledged = Message(count);
  if (!acknowledged) return;
  // x moves on before the pause while nextMsg goes false, so a press for message 2 during the
  // pause after message 1 is still ignored.
  x = count + 1;
  // The pause before the next message counts game time, so at a scale of 0 it would not end.
  Time::SetTimeScale(1);
  SetPanel(false);
  acknowledged->SetActive(false);
  nextMsg = false;
  StartRoutine(ShowNextMsg(count));
}

Routine GameTutorial::ShowNextMsg(int32_t acknowledged) {
  co_await WaitForSeconds(kPauseBetweenMessages);
  // With three messages, acknowledging 1 or 2 brings up the next one; 3 equals the size and
  // completes the task.
  if (acknowledged != static_cast<int32_t>(Instruction.size())) {
    GameObject* next = Message(acknowledged + 1);
    if (!next) co_return;
    SetPanel(true);
    next->SetActive(true);
    nextMsg = true;
  } else {
    GameManager::Instance().TaskComplete();
  }
}

}  // namespace airtime
