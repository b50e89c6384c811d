/*
 * Polls for lost window focus on every update and stops the running level once; the time scale of
 * 0 it sets then blocks a repeat.
 */
#include "gameplay/hud/focus_pause.h"

#include "gameplay/hud/hud_sources.h"
#include "gameplay/quon_game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/input/input.h"
#include "platform/scene/reflection.h"

namespace airtime {

void PauseOnFocusLoss::Describe(TypeBuilder<PauseOnFocusLoss>& t) {
  t.Field("pausePanel", &PauseOnFocusLoss::pausePanel);
}

void PauseOnFocusLoss::Update() {
  if (!Input::State().FocusLost()) return;
  Quon_GameController* level = hud::RunningLevel(*this);
  GameObject* panel = pausePanel.Get();
  // An ended level is left alone because its closing routine waits in game time, and a scale of 0
  // would hold back the result panel.
  if (!level || level->LevelEnded() || Time::TimeScale() == 0 || (panel && panel->ActiveInHierarchy())) return;
  Time::SetTimeScale(0);
  AudioListener::SetPause(true);
  if (panel) panel->SetActive(true);
  Log::Info("Window focus lost: the level is paused");
}

}  // namespace airtime
