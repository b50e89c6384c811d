/*
 * Publishes its methods under names that scene events can call, and hands each call to the
 * GameManager singleton without keeping state of its own.
 */
#include "state/quon_demo.h"

#include "state/game_manager.h"

namespace airtime {

void QuonDemo::Describe(TypeBuilder<QuonDemo>& t) {
  t.Operation("TaskComplete", &QuonDemo::TaskComplete);
  t.Operation("GameLoose", &QuonDemo::GameLoose);
  t.Operation("PauseTimer", &QuonDemo::PauseTimer);
  t.Operation("ResumeTimer", &QuonDemo::ResumeTimer);
  t.Operation("SwitchPlayer", &QuonDemo::SwitchPlayer);
}

void QuonDemo::TaskComplete() { GameManager::Instance().TaskComplete(); }
void QuonDemo::GameLoose(int32_t index) { GameManager::Instance().GameLoose(index); }
void QuonDemo::PauseTimer() { GameManager::Instance().PauseTimer(); }
void QuonDemo::ResumeTimer() { GameManager::Instance().ResumeTimer(); }
// The event supplies only an index, so `active` is fixed to true here.
void QuonDemo::SwitchPlayer(int32_t index) { GameManager::Instance().SwitchPlayer(index, true); }

}  // namespace airtime
