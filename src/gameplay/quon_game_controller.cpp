/*
 * Brings one level of a gameplay scene to life, then switches vehicles and steps through
 * objectives as play goes on. Start checks the requested level number against the scene's entries
 * and either turns back or runs the set-up steps in a fixed order: hide everything, create the
 * sound object, show the vehicle, drop the other courses, show the first finish point, start the
 * clock. The steps share currentLevel, currentPlayer, PlayerMain and FinishCount. Current() is
 * dereferenced without a check in most of them, so they may run only after Start has found the
 * level.
 */
#include "gameplay/quon_game_controller.h"

#include "engagement/analytics_bridge.h"
#include "engagement/analytics_event.h"
#include "gameplay/scene_refs.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/audio/audio_source.h"
#include "platform/scene/reflection.h"
#include "state/game_manager.h"
#include "state/initialize_game.h"

namespace airtime {

using scene_refs::SetActive;
using scene_refs::ShowControls;

// The strings are the names the scene and its buttons use, so renaming a member must leave its
// string alone; TimerPaused_ is already published under a different name than its own.
void Quon_GameController::Describe(TypeBuilder<Quon_GameController>& t) {
  t.Field("PreviousScene", &Quon_GameController::PreviousScene);
  t.Field("NextScene", &Quon_GameController::NextScene);
  t.Field("Players", &Quon_GameController::Players);
  t.Field("Game_Elements", &Quon_GameController::Game_Elements);
  t.Field("SFX_Elements", &Quon_GameController::SFX_Elements);
  t.Field("PlayableLevels", &Quon_GameController::PlayableLevels);
  t.Field("Levels", &Quon_GameController::Levels);
  t.Field("ReasonBased", &Quon_GameController::ReasonBased);
  t.Field("States", &Quon_GameController::States);
  t.Field("GameWinDelay", &Quon_GameController::GameWinDelay);
  t.Field("GameLooseDelay", &Quon_GameController::GameLooseDelay);
  t.Field("revive_btn_obj", &Quon_GameController::revive_btn_obj);
  t.Field("TimerPaused", &Quon_GameController::TimerPaused_);
  t.Operation("ShowAds", &Quon_GameController::ShowAds);
  t.Operation("PauseGame", &Quon_GameController::PauseGame);
  t.Operation("ResumeGame", &Quon_GameController::ResumeGame);
  t.Operation("RetryLevel", &Quon_GameController::RetryLevel);
  t.Operation("NextLevel", &Quon_GameController::NextLevel);
  t.Operation("MainMenu", &Quon_GameController::MainMenu);
  t.Operation("Revive", &Quon_GameController::Revive);
  t.Operation("ShowInstruction", &Quon_GameController::ShowInstruction);
  t.Operation("generic_reward", &Quon_GameController::generic_reward);
  t.Operation("OnLevelCheck", &Quon_GameController::OnLevelCheck);
}

// Level numbers start at 1, so level 3 is Levels[2] and level 0 gives null. An empty padding entry
// is still returned; DefinesLevel is what tells it apart. The pointer goes into the vector and
// holds only while Levels is not resized.
Level_Data* Quon_GameController::Current() {
  if (currentLevel < 1 || currentLevel > static_cast<int32_t>(Levels.size())) return nullptr;
  return &Levels[static_cast<size_t>(currentLevel - 1)];
}

// Answers from the flags taken in Start, not from Levels, so it still reports a course that
// ActivateLevel has since destroyed. Before Start has filled the flags it returns false for every
// number.
bool Quon_GameController::DefinesLevel(int32_t level) const {
  return level >= 1 && level <= static_cast<int32_t>(definedLevels_.size()) &&
         definedLevels_[static_cast<size_t>(level - 1)];
}

// Joins runs of neighbouring numbers. With levels 1, 2, 3 and 5 defined, first = 1 stretches last
// to 3 and writes "1-3", then the scan goes on at 4, skips it and adds "5", giving "1-3, 5".
std::string Quon_GameController::DefinedLevelsText() const {
  std::string text;
  const int32_t count = static_cast<int32_t>(definedLevels_.size());
  for (int32_t first = 1; first <= count; ++first) {
    if (!DefinesLevel(first)) continue;
    int32_t last = first;
    while (DefinesLevel(last + 1)) ++last;
    if (!text.empty()) text += ", ";
    text += first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    // Continues after the run; without this, 2 and 3 would be listed again as "2-3" and "3".
    first = last;
  }
  return text.empty() ? "none" : text;
}

void Quon_GameController::LeaveWithoutLevel() {
  SceneManager& scenes = GetGameObject().GetScene()->GetEngine().Scenes();
  // A scene that names itself as the way back would reload itself every frame.
  if (SceneName(PreviousScene) == scenes.ActiveName()) return;
  SetActive(Game_Elements.LoadingScreen, true);
  scenes.LoadScene(SceneName(PreviousScene));
}

void Quon_GameController::Start() {
  GameManager& game = GameManager::Instance();
  // GameManager is shared between scenes, so a status from an earlier level must not be read as
  // this one's.
  game.GameStatus.clear();
  Time::SetTimeScale(1);
  // Started straight into gameplay (command line, tests) no earlier scene has loaded the save yet,
  // and the mute setting below is read from it.
  if (!game.Initialized || !SaveData::Instance) InitializeGame();
  AudioListener::SetPause(SaveData::Instance->sound_mute);
  currentLevel = game.CurrentLevel;
  currentPlayer = game.CurrentPlayer;

  // Taken before ActivateLevel destroys the other courses; afterwards an entry with a course but
  // no objectives could no longer be told from padding.
  definedLevels_.clear();
  for (const Level_Data& entry : Levels) definedLevels_.push_back(entry.LevelObject || !entry.Objectives.empty());
  // Both tests are needed: Current() alone would accept a padding entry and start an empty level.
  Level_Data* level = DefinesLevel(currentLevel) ? Current() : nullptr;
  if (!level) {
    Log::Error("Level " + std::to_string(currentLevel) + " does not exist: this scene defines levels " +
               DefinedLevelsText() + "; no level started, back to " + SceneName(PreviousScene));
    LeaveWithoutLevel();
    return;
  }
  isTimerEnabled = level->isTimeBased;
  SetActive(Game_Elements.Timer, isTimerEnabled);

  // The order matters from here on: InitializeLevel hides all vehicles and finish points, so it
  // must precede the steps that show the chosen ones.
  InitializeLevel();
  InitializeAudio("FX_AudioSource");
  FX_AudioSource = GetGameObject().GetScene()->GetEngine().Find("FX_AudioSource");
  SpawnPlayers();
  ActivateLevel();
  if (!level->Objectives.empty()) ActivateFinishPoint();
  // Comes after ActivateLevel, which fills LevelTime, so the clock does not begin with an unset
  // time.
  if (isTimerEnabled) InvokeRepeating("GameTimer", 0, 1, [this] { GameTimer(); });
  levelStarted_ = true;
  // Reached only when a level was found, so a start that turned back is not reported as gameplay.
  AnalyticsBridge::Event(AnalyticsCatalogue::GameplayStarted(game.CurrentLevel, currentLevel));
}

// Puts the scene in a known state with panels, vehicles, controls and finish points off, whatever
// was left visible in the editor. Missing set-up data is logged and does not stop the level.
void Quon_GameController::InitializeLevel() {
  Time::SetTimeScale(1);
  for (const Ref<GameObject>* panel :
       {&Game_Elements.LevelComplete, &Game_Elements.FinalComplete, &Game_Elements.LevelFailed, &Game_Elements.GameExit,
        &Game_Elements.LoadingScreen, &Game_Elements.PauseMenu, &Game_Elements.HelpScreen})
    SetActive(*panel, false);

  if (Players.empty()) Log::Error("No Players have been assigned in the inspector !");
  for (const Player_Attributes& player : Players) {
    SetActive(player.PlayerObject, false);
    ShowControls(player, false);
  }

  Level_Data& level = *Current();
  if (level.Objectives.empty()) Log::Error("No Objectives have been defined in the inspector !");
  for (size_t i = 0; i < level.Objectives.size(); ++i) {
    SetActive(level.Objectives[i].FinishPoint, false);
    if (level.Objectives[i].Instruction.empty())
      Log::Warning("Please write insctruction for Level->" + std::to_string(GameManager::Instance().CurrentLevel) +
                   " Objective->" + std::to_string(i + 1) + " in the inspector !");
  }
  // Each item goes to its own spawn point; one with a missing reference is logged by
  // SetPlayerPosition and stays where it is.
  for (const ItemSpawner& item : level.Items) SetPlayerPosition(item.Item.Get(), item.SpawnPoint.Get());
  if (level.GiveReward && level.RewardLevels.empty()) Log::Error("No Rewards have been defined in the inspector !");
}

// Creates the object that Start then looks up by the same name, so both must use the same string.
// It takes the parent's pose before being attached; without a parent it still gets its
// AudioSource.
void Quon_GameController::InitializeAudio(const std::string& name) {
  Scene& scene = *GetGameObject().GetScene();
  GameObject* parent = scene.GetEngine().Find("SFXController");
  AudioSource_Parent = parent;
  GameObject* player = scene.CreateObject(name);
  if (parent) {
    player->GetTransform().SetPositionAndRotation(parent->GetTransform().Position(), parent->GetTransform().Rotation());
    player->GetTransform().SetParent(&parent->GetTransform(), true);
  } else {
    Log::Error("No active scene object named \"SFXController\" in this scene; the level sounds play from \"" + name +
               "\" at the scene root");
  }
  player->AddComponent<AudioSource>()->priority = 128;
}

void Quon_GameController::SetPlayerPosition(GameObject* Player, Transform* Position) {
  Log::Error("Player->" + std::to_string(currentPlayer) + " SetPlayerPosition");
  if (!Player || !Position) {
    Log::Error(std::string("SetPlayerPosition: no ") + (Player ? "spawn point" : "object") +
               " given (an unset or destroyed reference); nothing moved");
    return;
  }
  Player->GetTransform().SetPosition(Position->Position());
  Player->GetTransform().SetRotation(Position->Rotation());
}

// Shows the vehicle GameManager chose. An index outside Players is logged and leaves every vehicle
// hidden, since InitializeLevel has already switched them all off.
void Quon_GameController::SpawnPlayers() {
  if (Players.empty()) return;
  if (currentPlayer >= static_cast<int32_t>(Players.size())) {
    Log::Error("Player->" + std::to_string(currentPlayer) + " has not been assigned in the inspector !");
    return;
  }
  if (currentPlayer < 0) {
    Log::Error(std::to_string(currentPlayer) + " Index not found");
    return;
  }
  const GameManager& game = GameManager::Instance();
  // In any other session status or mode the vehicle keeps the place the scene gave it; it is still
  // activated below.
  if (game.SessionStatus == 1 && game.CurrentMode == 2)
    SetPlayerPosition(Players[static_cast<size_t>(currentPlayer)].PlayerObject.Get(),
                      Current()->PrimaryPlayer.SpawnPoint.Get());
  SwitchPlayer(currentPlayer, true);
}

// Makes another vehicle the current one. Going from 0 to 1 with isActive true hides vehicle 0,
// shows 1 and leaves only the controls of 1 on; with isActive false vehicle 0 stays visible. A bad
// index changes nothing.
void Quon_GameController::SwitchPlayer(int32_t PlayerIndex, bool isActive) {
  if (PlayerIndex < 0 || PlayerIndex >= static_cast<int32_t>(Players.size())) {
    Log::Error("Player at index-> " + std::to_string(PlayerIndex) + " does not exist !");
    return;
  }
  // Must come before ActivatePlayer, which overwrites PlayerMain, the only record of the vehicle
  // to hide. On the first spawn PlayerMain is unset and there is nothing to hide.
  if (PlayerMain) DeactivatePlayer(PlayerIndex, isActive);
  currentPlayer = PlayerIndex;
  SwitchControls();
  ActivatePlayer(currentPlayer);
}

// Acts on PlayerMain, the outgoing vehicle; the index passed in is the incoming one and is not
// used.
void Quon_GameController::DeactivatePlayer(int32_t /*PlayerIndex*/, bool isActive) {
  if (isActive) SetActive(PlayerMain, false);
}

// Turns controls off for all but the chosen vehicle, but does not hide the other vehicles: that is
// left to DeactivatePlayer.
void Quon_GameController::SwitchControls() {
  for (size_t i = 0; i < Players.size(); ++i) {
    bool chosen = static_cast<int32_t>(i) == currentPlayer;
    if (chosen) SetActive(Players[i].PlayerObject, true);
    ShowControls(Players[i], chosen);
  }
}

// Indexes without a range check and relies on SwitchPlayer having made it.
void Quon_GameController::ActivatePlayer(int32_t PlayerIndex) {
  PlayerMain = Players[static_cast<size_t>(PlayerIndex)].PlayerObject;
  SetActive(PlayerMain, true);
}

// Keeps the played course and destroys the others with their player spawn points. The entries
// themselves stay in Levels, so level numbers still match their indices.
void Quon_GameController::ActivateLevel() {
  for (size_t i = 0; i < Levels.size(); ++i) {
    if (static_cast<int32_t>(i) + 1 == currentLevel) {
      SetActive(Levels[i].LevelObject, true);
      continue;
    }
    if (Transform* spawn = Levels[i].PrimaryPlayer.SpawnPoint.Get()) Destroy(&spawn->Owner());
    if (GameObject* course = Levels[i].LevelObject.Get()) Destroy(course);
  }
  const Level_Data& level = *Current();
  GameManager::Instance().Objectives = static_cast<int32_t>(level.Objectives.size());
  // The time limit in seconds: 1 minute and 30 seconds gives 90.
  LevelTime = static_cast<float>(level.Minutes * 60 + level.Seconds);
}

// FinishCount is the number of objectives shown so far. With two objectives, the first call shows
// index 0 and the count becomes 1; the second hides 0, shows 1 and makes it 2; the third hides 1
// and returns.
void Quon_GameController::ActivateFinishPoint() {
  std::vector<Objectives_Info>& objectives = Current()->Objectives;
  const int32_t count = static_cast<int32_t>(objectives.size());
  if (FinishCount > 0 && FinishCount <= count)
    SetActive(objectives[static_cast<size_t>(FinishCount - 1)].FinishPoint, false);
  if (FinishCount >= count) return;  // the last objective is done
  // The point is shown before ShowInstruction, because that call moves FinishCount on to the next
  // index.
  SetActive(objectives[static_cast<size_t>(FinishCount)].FinishPoint, true);
  ShowInstruction();
}

// Shows the text of the objective at FinishCount and then advances the count, so every successful
// call moves the level's progress, including one made through the published operation.
void Quon_GameController::ShowInstruction() {
  Level_Data* level = Current();
  if (!level || FinishCount < 0 || FinishCount >= static_cast<int32_t>(level->Objectives.size())) {
    Log::Error("ShowInstruction: level " + std::to_string(currentLevel) + " has no objective " +
               std::to_string(FinishCount + 1) + "; nothing shown");
    return;
  }
  scene_refs::SetText(Game_Elements.InstructionText, level->Objectives[static_cast<size_t>(FinishCount)].Instruction);
  ++FinishCount;
}

}  // namespace airtime
