// The level clock, the outcome check after each report, the level-end routine and the rewards.

#include "ads/quon_ads_manager.h"
#include "engagement/analytics_bridge.h"
#include "engagement/analytics_event.h"
#include "gameplay/quon_game_controller.h"
#include "gameplay/scene_refs.h"
#include "packages/ratepopup/rate_popup.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_source.h"
#include "state/game_manager.h"

namespace airtime {
namespace {

constexpr const char* kNoObjectives = "No Objectives have been defined in the inspector !";

// At least two digits, as the clock shows them; a negative part keeps its sign in front.
std::string TwoDigits(int32_t value) {
  // Widening to 64 bits before negating matters for the lowest int32_t, whose positive counterpart
  // does not fit in 32 bits. 7 gives "07" and -7 gives "-07".
  std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

using scene_refs::SetActive;
using scene_refs::SetText;

// A loss is recorded as a string, so this spelling must match the one written to GameStatus
// exactly.
bool Quon_GameController::IsLost() { return GameManager::Instance().GameStatus == "Loose"; }

// One call is one tick of the clock: it takes off a second, rewrites the label, then handles the
// last seconds and the expiry. While TimerPaused_ is set, even the label stays untouched.
void Quon_GameController::GameTimer() {
  if (TimerPaused_) return;
  GameManager& game = GameManager::Instance();
  // The clock stands still once the level is lost or no objective is open.
  if (LevelTime >= 0 && !IsLost() && game.Objectives >= 1) LevelTime -= 1;
  int32_t left = static_cast<int32_t>(LevelTime);
  // 125 seconds left split into 2 and 5 and show as "02:05".
  minutes = left / 60;
  seconds = left % 60;
  time = TwoDigits(minutes) + ":" + TwoDigits(seconds);
  SetText(Game_Elements.Timer_txt, time);
  if (LevelTime > 0 && LevelTime <= 15) {
    if (Text* label = Game_Elements.Timer_txt.Get()) label->color = Colors::Red;
    SetActive(SFX_Elements.CountDown, true);
    if (game.Objectives <= 0) SetActive(SFX_Elements.CountDown, false);
  } else if (LevelTime == 0 && !IsLost() && game.Objectives > 0) {
    SetActive(SFX_Elements.CountDown, false);
    game.GameLoose(0);
  }
}

// Decides after each report whether the level goes on, is won or is lost. Open objectives without
// a loss lead to the next finish point, and a count of exactly 0 takes the winning branch.
// reasonIndex matters only for a loss with ReasonBased set.
void Quon_GameController::OnLevelCheck(int32_t reasonIndex) {
  Level_Data* level = levelStarted_ ? Current() : nullptr;
  if (!level) {
    Log::Error("OnLevelCheck: no level is being played in this scene (level " + std::to_string(currentLevel) +
               "); report ignored");
    return;
  }
  // The first win or loss settles the level: a later report would pay the reward or run the
  // level-end sequence a second time.
  if (levelEnded_) {
    Log::Warning("OnLevelCheck: level " + std::to_string(currentLevel) + " has already ended; report ignored");
    return;
  }
  const GameManager& game = GameManager::Instance();
  if (game.Objectives > 0 && !IsLost()) {
    if (!level->Objectives.empty())
      ActivateFinishPoint();
    else
      Log::Warning(kNoObjectives);
    return;
  }
  if (game.Objectives == 0) {
    // Set ahead of the calls below, so a report made from within one of them is already turned
    // away.
    levelEnded_ = true;
    if (!level->Objectives.empty())
      ActivateFinishPoint();
    else
      Log::Warning(kNoObjectives);
    DisableAudio();
    PlayOnce(SFX_Elements.LevelCompleteSFX);
    generic_reward();
    StartRoutine(OnLevelStatus());
    RatePopup::CountCustomEvent();
    // The popup may close after this controller is gone, so the callback holds a Ref and tests it
    // rather than capturing a bare pointer.
    RatePopup::Show([self = Ref<Quon_GameController>(this)] {
      if (self) self->PopupClosedMethod();
    });
  } else if (IsLost()) {
    levelEnded_ = true;
    DisableAudio();
    if (ReasonBased) SetGameOverReason(reasonIndex);
    PlayOnce(SFX_Elements.LevelFailedSFX);
    StartRoutine(OnLevelStatus());
  }
}

// Runs the closing sequence for both outcomes: stops pending invocations and the timer, waits,
// shows the matching panel, then freezes the game. The time scale may drop to 0 only at the end,
// because the waits before it count game time.
Routine Quon_GameController::OnLevelStatus() {
  CancelInvoke();
  GameManager::Instance().PauseTimer();
  SetActive(SFX_Elements.CountDown, false);
  if (IsLost()) {
    co_await WaitForSeconds(GameLooseDelay);
    SetActive(Game_Elements.LevelFailed, true);
    AnalyticsBridge::Event(AnalyticsCatalogue::GameplayFailed(GameManager::Instance().CurrentLevel, currentLevel));
  } else {
    // Progress is stored before the wait, so leaving during the delay does not lose it.
    UpdateLevel();
    co_await WaitForSeconds(GameWinDelay);
    // The last level of either family has no level after it to go on to.
    if (IsLastLevel()) {
      SetActive(Game_Elements.FinalComplete, true);
      AnalyticsBridge::Event(AnalyticsCatalogue::GameplayAllCompleted(currentLevel));
    } else {
      SetActive(Game_Elements.LevelComplete, true);
      AnalyticsBridge::Event(AnalyticsCatalogue::GameplayCompleted(GameManager::Instance().CurrentLevel, currentLevel));
    }
  }
  co_await WaitForSeconds(2);
  Time::SetTimeScale(0);
  Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
}

// Raises the saved progress only when the level just won is the one that progress stands at;
// replaying an earlier level changes nothing.
void Quon_GameController::UpdateLevel() {
  SaveData& save = *SaveData::Instance;
  if (GameManager::Instance().CurrentMode == 2) {
    Log::Info("here is the condition statement  " + std::to_string(currentLevel) + "__" +
              std::to_string(save.MegaRampLevel + 35));
    // In mode 2 the saved number is offset by 35: with MegaRampLevel at 1, winning level 36 raises
    // it to 2.
    if (currentLevel == save.MegaRampLevel + 35) {
      Log::Info("inside Condition");
      ++save.MegaRampLevel;
      Quon_SaveLoad::SaveProgress();
    }
  } else if (currentLevel == save.Level) {
    ++save.Level;
    Quon_SaveLoad::SaveProgress();
  }
}

// Pays 200 coins per level number plus a random bonus: level 3 with a bonus of 50 pays 650. Each
// call pays again, so it relies on levelEnded_ in OnLevelCheck to run once per level.
void Quon_GameController::generic_reward() {
  int32_t levelPart = GameManager::Instance().CurrentLevel * 200;
  int32_t bonus = Random::Range(10, 200);
  int32_t total = levelPart + bonus;
  SetText(Game_Elements.level_reward, std::to_string(levelPart));
  SetText(Game_Elements.bonus_reward, std::to_string(bonus));
  SetText(Game_Elements.total_reward, std::to_string(total));
  // A saturating sum keeps a huge balance from wrapping round to a negative one.
  SaveData::Instance->Coins = SaturatingAdd(SaveData::Instance->Coins, total);
  Quon_SaveLoad::SaveProgress();
}

void Quon_GameController::SetGameOverReason(int32_t reasonIndex) {
  // An index without an entry is logged and leaves the reason display untouched; the caller
  // carries on with the level end.
  if (reasonIndex < 0 || reasonIndex >= static_cast<int32_t>(States.size())) {
    Log::Error("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
    return;
  }
  const GameOver& reason = States[static_cast<size_t>(reasonIndex)];
  SetActive(Game_Elements.ReasonObject, true);
  if (Image* logo = Game_Elements.GameOverLogo.Get()) logo->sprite = reason.Icon;
  SetText(Game_Elements.GameOverText, reason.Reason);
}

void Quon_GameController::DisableAudio() {
  for (const Ref<GameObject>& music : SFX_Elements.BGMusicLoops) SetActive(music, false);
}

void Quon_GameController::PopupClosedMethod() { Log::Info("Popup Closed -> Resume Game"); }

void Quon_GameController::PlayOnce(const AudioClipPtr& clip) {
  GameObject* player = FX_AudioSource.Get();
  AudioSource* source = player ? player->GetComponent<AudioSource>() : nullptr;
  // Without a player object or an AudioSource on it the sound is skipped, and the level end
  // continues.
  if (source) source->PlayOneShot(clip);
}

}  // namespace airtime
