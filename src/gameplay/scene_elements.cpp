/*
 * Binds the members of the level controller's scene records to the names by which reflection
 * reaches them. Each function registers member pointers on the builder and touches no record
 * instance, so the order of calls between them does not matter.
 */
#include "gameplay/scene_elements.h"

#include "platform/scene/reflection.h"

namespace airtime {

// Both kinds of controls are described along with their flags; which one applies is decided on
// use, in scene_refs::ShowControls.
void Player_Attributes::Describe(TypeBuilder<Player_Attributes>& t) {
  t.Field("PlayerObject", &Player_Attributes::PlayerObject);
  t.Field("isCanvasGroup", &Player_Attributes::isCanvasGroup);
  t.Field("_PlayerControlsGroup", &Player_Attributes::_PlayerControlsGroup);
  t.Field("isGameObject", &Player_Attributes::isGameObject);
  t.Field("_PlayerControlsObject", &Player_Attributes::_PlayerControlsObject);
}

// The text name is separate from the member's own, so renaming a member alone leaves the name that
// scene data uses unchanged.
void Game_Dialogues::Describe(TypeBuilder<Game_Dialogues>& t) {
  t.Field("LevelComplete", &Game_Dialogues::LevelComplete);
  t.Field("FinalComplete", &Game_Dialogues::FinalComplete);
  t.Field("LevelFailed", &Game_Dialogues::LevelFailed);
  t.Field("ReasonObject", &Game_Dialogues::ReasonObject);
  t.Field("GameOverLogo", &Game_Dialogues::GameOverLogo);
  t.Field("GameOverText", &Game_Dialogues::GameOverText);
  t.Field("GameExit", &Game_Dialogues::GameExit);
  t.Field("PauseMenu", &Game_Dialogues::PauseMenu);
  t.Field("HelpScreen", &Game_Dialogues::HelpScreen);
  t.Field("LoadingScreen", &Game_Dialogues::LoadingScreen);
  t.Field("Timer", &Game_Dialogues::Timer);
  t.Field("Timer_txt", &Game_Dialogues::Timer_txt);
  t.Field("InstructionText", &Game_Dialogues::InstructionText);
  t.Field("level_reward", &Game_Dialogues::level_reward);
  t.Field("bonus_reward", &Game_Dialogues::bonus_reward);
  t.Field("total_reward", &Game_Dialogues::total_reward);
}

void SFX_Objects::Describe(TypeBuilder<SFX_Objects>& t) {
  t.Field("BGMusicLoops", &SFX_Objects::BGMusicLoops);
  t.Field("LevelCompleteSFX", &SFX_Objects::LevelCompleteSFX);
  t.Field("LevelFailedSFX", &SFX_Objects::LevelFailedSFX);
  // An object reference, distinct from the CountDown component registered under the same name.
  t.Field("CountDown", &SFX_Objects::CountDown);
}

// An entry does not hold its own reason index, so its place in the list is what identifies it.
void GameOver::Describe(TypeBuilder<GameOver>& t) {
  t.Field("Icon", &GameOver::Icon);
  t.Field("Reason", &GameOver::Reason);
}

}  // namespace airtime
