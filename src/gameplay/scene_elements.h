#pragma once
// The records through which the level controller reaches the rest of its gameplay scene: the
// selectable vehicles with their on-screen controls, the UI panels and labels, the sounds and the
// loss reasons. Plain data set by the scene; nothing here is owned, only referred to.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/present/audio/audio_clip.h"
#include "platform/present/ui/canvas_group.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/text.h"

namespace airtime {

template <typename T>
class TypeBuilder;

// One selectable vehicle; its index in the controller's list is GameManager's vehicle index.
// The controls are a canvas group when isCanvasGroup (which wins), else a scene object when
// isGameObject, else there are none.
struct Player_Attributes {
  static void Describe(TypeBuilder<Player_Attributes>& t);
  Ref<GameObject> PlayerObject;
  bool isCanvasGroup = false;
  Ref<CanvasGroup> _PlayerControlsGroup;
  bool isGameObject = false;
  Ref<GameObject> _PlayerControlsObject;
};

struct Game_Dialogues {
  static void Describe(TypeBuilder<Game_Dialogues>& t);
  Ref<GameObject> LevelComplete;
  Ref<GameObject> FinalComplete;  // the win panel of the last playable level
  Ref<GameObject> LevelFailed;
  Ref<GameObject> ReasonObject;  // the part of the lost panel that shows the reason
  Ref<Image> GameOverLogo;
  Ref<Text> GameOverText;
  // Opened by the scene's own buttons; the controller only hides them at start.
  Ref<GameObject> GameExit;
  Ref<GameObject> PauseMenu;
  Ref<GameObject> HelpScreen;
  Ref<GameObject> LoadingScreen;
  Ref<GameObject> Timer;  // the clock panel, active exactly on timed levels
  Ref<Text> Timer_txt;
  Ref<Text> InstructionText;
  Ref<Text> level_reward;
  Ref<Text> bonus_reward;
  Ref<Text> total_reward;
};

struct SFX_Objects {
  static void Describe(TypeBuilder<SFX_Objects>& t);
  std::vector<Ref<GameObject>> BGMusicLoops;  // deactivated when the level ends
  AudioClipPtr LevelCompleteSFX;
  AudioClipPtr LevelFailedSFX;
  Ref<GameObject> CountDown;  // active while a timed level is in its last 15 seconds
};

// One loss reason, picked by the reason index of GameManager.GameLoose.
struct GameOver {
  static void Describe(TypeBuilder<GameOver>& t);
  SpritePtr Icon;
  std::string Reason;
};

}  // namespace airtime
