#pragma once
// The level selection scene's controller: two grids of level buttons (normal and mega-ramp) marked
// completed, new or locked from the saved progress; choosing a level stores it in GameManager and
// loads the next scene in the background behind a loading screen, possibly after an interstitial.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/async_operation.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/sprite.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"
#include "state/scenes.h"

namespace airtime {

class Quon_LevelSelection final : public Component {
 public:
  static void Describe(TypeBuilder<Quon_LevelSelection>& t);
  const char* TypeName() const override { return "Quon_LevelSelection"; }

  static constexpr const char* kNewText = "NEW";
  static constexpr const char* kCompletedText = "COMPLETED";
  static Color NewColor() { return Color::FromBytes(0, 111, 255, 255); }
  static Color CompletedColor() { return Color::FromBytes(85, 236, 41, 255); }

  Scenes PreviousScene = Scenes::PlayerSelection;
  Scenes NextScene = Scenes::GamePlay;
  bool Locked = true;  // false: the first PlayableLevels buttons open, looks untouched
  int32_t PlayableLevels = 6;
  Ref<GameObject> LoadingScreen;
  Ref<GameObject> LevelsPanel;          // the normal level buttons, anywhere below it
  Ref<GameObject> LevelsPanelMegaRamp;  // its direct children are the mega-ramp buttons
  Ref<Image> FillBar;
  Ref<AudioSource> ButtonClick;
  bool LoadingSequence = true;
  SpritePtr new_level_sprite;
  SpritePtr completed_level_sprite;
  SpritePtr locked_level_sprite;
  // Where a click on a locked tile says what opens it; hidden again after a few seconds.
  Ref<Text> HintText;
  // The mega-ramp grid opens once the normal level of this number is reached (0: from the start),
  // so its big rewards come after the normal levels; `MegaRampLock` is shown on its tab till then.
  int32_t MegaRampOpensAtLevel = 0;
  Ref<GameObject> MegaRampLock;

  // Filled at start: the normal level buttons in level order.
  std::vector<Ref<Button>> LevelButtons;
  // The running background load; empty until a level is chosen.
  AsyncOperationPtr async;

  void PlayLevel(int32_t level);
  void SelectionMode(int32_t mode);
  void SelectionModeNew(int32_t mode);
  void BackBtn();
  void ShowAds();
  // A locked tile's click (its "Lock" child is a button): says which win opens the next tile of
  // `family` (1 normal, 2 mega-ramp).
  void ShowLockedHint(int32_t family);
  void HideHint();
  // A tab's click: shows the grid of `family` (1 normal, 2 mega-ramp) and makes it the mode, or
  // says what opens the mega-ramp grid while it is closed.
  void ShowFamily(int32_t family);
  bool MegaRampOpen() const;

  void CacheButtons();
  void LevelsInit();
  void LevelsInit2();
  // A grid longer than a page opens at the page holding the newest level.
  void ShowNewestPage();

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine LevelStart();
  // Marks a grid from saved progress: `open` buttons open, the one at `newIndex` (if any) "NEW".
  void ShowProgress(const std::vector<Button*>& buttons, int open, int newIndex);
  void Hint(const std::string& text);
  void MarkLocked(Button& button);
  void MarkOpen(Button& button, bool isNew);
  std::vector<Button*> MegaRampButtons() const;
};

}  // namespace airtime
