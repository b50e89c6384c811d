#pragma once
// The main menu's controller: coin balance, banner, the rate popup, and the menu's buttons (play,
// sound, steering mode, rate, reset, quit). Every public operation is a button handler the scene
// binds. The back key opens the exit dialog on the handheld platform.

#include <cstdint>

#include "frontend/confirm_dialog.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"
#include "state/scenes.h"

namespace airtime {

class Quon_MainMenu final : public Component {
 public:
  static void Describe(TypeBuilder<Quon_MainMenu>& t);
  const char* TypeName() const override { return "Quon_MainMenu"; }

  Scenes NextScene = Scenes::PlayerSelection;
  Ref<GameObject> HelpScreen;    // hidden at start; the scene opens and closes it
  Ref<GameObject> ExitDialogue;  // hidden at start, shown by the back key
  Ref<Image> sound_toggle;
  SpritePtr on;   // shown after a toggle that mutes
  SpritePtr off;  // shown after a toggle that un-mutes
  Ref<Text> coins;
  Ref<ConfirmDialog> ResetDialog;  // asks twice before ResetSaveData erases everything

  void PlayBtn();
  void toggle_sound();
  void control_type(int32_t type);
  void ShowRateUs();
  void ResetSaveData();
  // The reset button: says what would be lost, asks again, and only then resets the progress and
  // the store items.
  void AskReset();
  void Exit();
  void MoreFunBtn();
  void ShowAds();
  void PopupClosedMethod();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void InitializeUI();
};

}  // namespace airtime
