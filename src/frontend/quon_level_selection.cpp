/*
 * Start gathers and wires the normal level buttons, marks both grids from the saved progress and
 * opens the right page. A click then runs PlayLevel, which records the level in GameManager and
 * starts the LevelStart routine. That routine may show an ad first, then stores the scene load in
 * `async`, which Update reads each frame to fill the bar. The save is only read here; the choices
 * made go into GameManager.
 */
#include "frontend/quon_level_selection.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "ads/quon_ads_manager.h"
#include "engagement/analytics_bridge.h"
#include "frontend/frontend_widgets.h"
#include "frontend/level_pager.h"
#include "frontend/loading_sequence.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/input/input.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_shiny.h"
#include "platform/services/application.h"
#include "state/game_manager.h"
#include "state/initialize_game.h"

namespace airtime {
namespace {

// The label of a level button sits on its second child.
constexpr int kLabelChild = 1;
// A child shown over a locked tile: the lock icon, and the button that explains it.
constexpr const char* kLockChild = "Lock";
constexpr float kHintSeconds = 3;

// A tile without such a child is left as it is.
void ShowLock(Button& button, bool locked) {
  if (Transform* lock = button.GetTransform().Find(kLockChild)) lock->Owner().SetActive(locked);
}

// from_chars stops at the first character it cannot use, so the end test rejects "12a". A leading
// space or plus sign and a number too large for the type fail as well, while "007" passes as 7.
bool ParseWholeNumber(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

void SetShine(Button& button, bool on) {
  if (auto* shiny = button.GetGameObject().GetComponent<UIShiny>()) shiny->SetEnabled(on);
}

}  // namespace

void Quon_LevelSelection::Describe(TypeBuilder<Quon_LevelSelection>& t) {
  t.Field("PreviousScene", &Quon_LevelSelection::PreviousScene);
  t.Field("NextScene", &Quon_LevelSelection::NextScene);
  t.Field("Locked", &Quon_LevelSelection::Locked);
  t.Field("PlayableLevels", &Quon_LevelSelection::PlayableLevels);
  t.Field("LoadingScreen", &Quon_LevelSelection::LoadingScreen);
  t.Field("LevelsPanel", &Quon_LevelSelection::LevelsPanel);
  t.Field("LevelsPanelMegaRamp", &Quon_LevelSelection::LevelsPanelMegaRamp);
  t.Field("FillBar", &Quon_LevelSelection::FillBar);
  t.Field("ButtonClick", &Quon_LevelSelection::ButtonClick);
  t.Field("LoadingSequence", &Quon_LevelSelection::LoadingSequence);
  t.Field("new_level_sprite", &Quon_LevelSelection::new_level_sprite);
  t.Field("completed_level_sprite", &Quon_LevelSelection::completed_level_sprite);
  t.Field("locked_level_sprite", &Quon_LevelSelection::locked_level_sprite);
  t.Field("HintText", &Quon_LevelSelection::HintText);
  t.Operation("ShowLockedHint", &Quon_LevelSelection::ShowLockedHint);
  t.Operation("HideHint", &Quon_LevelSelection::HideHint);
  t.Field("MegaRampOpensAtLevel", &Quon_LevelSelection::MegaRampOpensAtLevel);
  t.Field("MegaRampLock", &Quon_LevelSelection::MegaRampLock);
  t.Operation("ShowFamily", &Quon_LevelSelection::ShowFamily);
  t.Operation("PlayLevel", &Quon_LevelSelection::PlayLevel);
  t.Operation("SelectionMode", &Quon_LevelSelection::SelectionMode);
  t.Operation("SelectionModeNew", &Quon_LevelSelection::SelectionModeNew);
  t.Operation("BackBtn", &Quon_LevelSelection::BackBtn);
  t.Operation("ShowAds", &Quon_LevelSelection::ShowAds);
}

void Quon_LevelSelection::Start() {
  InitializeGameIfNeeded();
  if (FillBar) FillBar->SetFillAmount(0);
  ApplySavedAudioAndTime();
  SetShown(LoadingScreen, false);
  HideHint();
  SetShown(MegaRampLock, !MegaRampOpen());
  // Must precede LevelsInit and ShowNewestPage: both read LevelButtons, which is empty until this
  // fills it.
  CacheButtons();
  LevelsInit();
  LevelsInit2();
  ShowNewestPage();
  AnalyticsBridge::Event(AnalyticsCatalogue::LevelSelectionStarted());
}

void Quon_LevelSelection::Update() {
  // Held, not just pressed, and also while a level is loading.
  if (Application::IsHandheld() && Input::BackHeld()) BackBtn();
  if (async) ShowLoadProgress(FillBar.Get(), async);
}

// Meant to run once: it appends to LevelButtons and adds listeners, so a second call would list
// and wire the buttons twice.
void Quon_LevelSelection::CacheButtons() {
  if (!LevelsPanel) return;
  std::vector<std::pair<long long, Button*>> numbered;
  for (Button* button : LevelsPanel->GetComponentsInChildren<Button>()) {
    // Every button under a LevelPager is passed over, so the level tiles must sit outside it.
    if (button->GetGameObject().GetComponentInParent<LevelPager>()) continue;  // a page arrow
    long long number = 0;
    if (!ParseWholeNumber(button->GetGameObject().Name(), number)) {
      // One misnamed button must not take the whole grid down: it is left out, the rest still work.
      Log::Error("Level button '" + button->GetGameObject().Path() +
                 "' is not named by a whole number; it is left out of the level list");
      continue;
    }
    numbered.emplace_back(number, button);
  }
  // Sorting by value puts 10 after 9, where text order would put it before 2. Being stable, it
  // leaves buttons with equal numbers in the order they were found.
  std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : numbered) LevelButtons.emplace_back(entry.second);

  // The listeners hold a Ref and test it on each click, so a click that finds this component gone
  // does nothing.
  Ref<Quon_LevelSelection> self(this);
  for (size_t p = 0; p < LevelButtons.size(); ++p) {
    // Buttons named 1, 2 and 5 play levels 1, 2 and 3.
    int32_t level = static_cast<int32_t>(p) + 1;  // the position decides the level, not the name
    Event& click = LevelButtons[p]->onClick;
    click.AddListener(
        [self, level] {
          if (self) self->PlayLevel(level);
        },
        this);
    click.AddListener(
        [self] {
          if (self && self->ButtonClick) self->ButtonClick->Play();
        },
        this);
  }
}

void Quon_LevelSelection::LevelsInit() {
  std::vector<Button*> buttons;
  for (const Ref<Button>& b : LevelButtons)
    if (b) buttons.push_back(b.Get());
  if (!Locked) {
    for (size_t p = 0; p < buttons.size(); ++p) buttons[p]->interactable = static_cast<int>(p) < PlayableLevels;
    return;
  }
  int saved = SaveData::Instance->Level;
  // The saved level counts from 1 and is the one still to be won, so its tile index is one less.
  // Saved 3 of 6 playable: tiles 0 and 1 are completed, tile 2 is new. Saved 7: six tiles are open
  // and index 6 matches none of them, so all show completed.
  ShowProgress(buttons, std::min(saved, PlayableLevels), saved - 1);
}

void Quon_LevelSelection::ShowNewestPage() {
  LevelPager* pager = LevelsPanel ? LevelsPanel->GetComponentInChildren<LevelPager>(true) : nullptr;
  if (!pager) return;
  std::vector<Button*> buttons;
  for (const Ref<Button>& b : LevelButtons)
    if (b) buttons.push_back(b.Get());
  // This is the index of the last open tile: saved 3 gives 2, and with 6 playable levels it stops
  // at 5. When Locked is off the first page opens.
  pager->Paginate(buttons, Locked ? std::min(SaveData::Instance->Level, PlayableLevels) - 1 : 0);
}

// PlayableLevels does not limit this grid; the saved mega-ramp level alone says how many tiles
// open, and ShowProgress stops at the last tile.
void Quon_LevelSelection::LevelsInit2() {
  int saved = SaveData::Instance->MegaRampLevel;
  Log::Info("here is the condition statement  " + std::to_string(saved));
  std::vector<Button*> buttons = MegaRampButtons();
  if (!Locked) {
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]) buttons[i]->interactable = static_cast<int>(i) < saved;
    return;
  }
  ShowProgress(buttons, saved, saved - 1);
}

// A child without a Button keeps its place as nullptr, so a position in the list still equals the
// child's index. Callers must test each entry.
std::vector<Button*> Quon_LevelSelection::MegaRampButtons() const {
  std::vector<Button*> buttons;
  if (!LevelsPanelMegaRamp) return buttons;
  for (Transform* child : LevelsPanelMegaRamp->GetTransform().Children())
    buttons.push_back(child->Owner().GetComponent<Button>());
  return buttons;
}

// Locks the whole grid first and then opens tiles from the front, so each one ends in a definite
// state whatever the scene gave it. A newIndex outside the open range marks no tile as new.
void Quon_LevelSelection::ShowProgress(const std::vector<Button*>& buttons, int open, int newIndex) {
  for (Button* button : buttons)
    if (button) MarkLocked(*button);
  for (size_t i = 0; i < buttons.size() && static_cast<int>(i) < open; ++i)
    if (buttons[i]) MarkOpen(*buttons[i], static_cast<int>(i) == newIndex);
}

void Quon_LevelSelection::MarkLocked(Button& button) {
  button.interactable = false;
  if (auto* image = button.GetGameObject().GetComponent<Image>()) image->sprite = locked_level_sprite;
  // Only the Text component is switched off, not its object; MarkOpen switches it on again.
  if (Text* label = ChildText(button.GetGameObject(), kLabelChild)) label->SetEnabled(false);
  SetShine(button, false);
  ShowLock(button, true);
}

void Quon_LevelSelection::MarkOpen(Button& button, bool isNew) {
  SetShine(button, true);
  ShowLock(button, false);
  button.interactable = true;
  Text* label = ChildText(button.GetGameObject(), kLabelChild);
  if (label) {
    label->SetEnabled(true);
    label->text = isNew ? kNewText : kCompletedText;
    label->color = isNew ? NewColor() : CompletedColor();
  }
  if (auto* image = button.GetGameObject().GetComponent<Image>())
    image->sprite = isNew ? new_level_sprite : completed_level_sprite;
}

void Quon_LevelSelection::PlayLevel(int32_t level) {
  GameManager& game = GameManager::Instance();
  game.CurrentLevel = level;
  game.SessionStatus = 1;
  // Shown before the routine starts, because LevelStart may wait three seconds for an ad before
  // the load begins.
  SetShown(LoadingScreen, true);
  StartRoutine(LevelStart());
  AnalyticsBridge::Event(AnalyticsCatalogue::LevelSelectionCompleted());
}

Routine Quon_LevelSelection::LevelStart() {
  // Counted before the test, so runs add up even while LoadingSequence is off.
  int runs = CountLoadingRun();
  // The first run ever counted returns 1, so two runs go straight to the load and the third and
  // later ones show an ad first. Runs from the other selection scene count too.
  if (LoadingSequence && runs >= 3) {
    Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
    co_await WaitForSeconds(3);
  }
  // Kept in a member so that Update can draw the progress while this routine is suspended.
  async = Engine::Current().Scenes().LoadSceneAsync(SceneName(NextScene));
  if (async) co_await WaitUntilDone(async);
}

void Quon_LevelSelection::SelectionMode(int32_t mode) { GameManager::Instance().CurrentMode = mode; }

// The mode is fixed at 1 here, whatever the argument.
void Quon_LevelSelection::SelectionModeNew(int32_t mode) {
  GameManager& game = GameManager::Instance();
  game.CurrentMode = 1;
  game.CurrentPlayer = mode;  // the argument picks the vehicle
}

// A player who has won a mega-ramp level already (a save from before the grid was gated) keeps it.
bool Quon_LevelSelection::MegaRampOpen() const {
  const SaveData& save = *SaveData::Instance;
  // With a threshold of 5, a saved Level of 4 opens the grid only if MegaRampLevel is at least 2.
  // The default threshold of 0 is met by any Level from 0 up.
  return save.Level >= MegaRampOpensAtLevel || save.MegaRampLevel > 1;
}

// Any value but 2 counts as the normal family. A refused click returns before the panels or the
// mode change, so the grid on show stays in use.
void Quon_LevelSelection::ShowFamily(int32_t family) {
  if (family == 2 && !MegaRampOpen()) {
    Hint("The mega ramps open when you reach level " + std::to_string(MegaRampOpensAtLevel) +
         ": win the normal levels first.");
    return;
  }
  SetShown(LevelsPanel, family != 2);
  SetShown(LevelsPanelMegaRamp, family == 2);
  SelectionMode(family == 2 ? 2 : 1);
}

// The level named comes from the save, not from the tile clicked: at Level 3, every locked normal
// tile says to win level 3. Once Level passes PlayableLevels, 7 with 6 playable, there is no next
// normal level to name.
void Quon_LevelSelection::ShowLockedHint(int32_t family) {
  const SaveData& save = *SaveData::Instance;
  if (family == 2)
    Hint("Locked: win mega-ramp level " + std::to_string(save.MegaRampLevel) + " to open the next one.");
  else if (save.Level > PlayableLevels)
    Hint("Every level is open: more are coming.");
  else
    Hint("Locked: win level " + std::to_string(save.Level) + " to open the next one.");
}

void Quon_LevelSelection::Hint(const std::string& text) {
  if (!HintText) return;
  HintText->text = text;
  HintText->GetGameObject().SetActive(true);
  // Drops the timer of an earlier hint. Without this, a hint given two seconds after another would
  // vanish after one second instead of three.
  CancelInvoke("HideHint");
  Invoke("HideHint", kHintSeconds, [this] { HideHint(); });
}

void Quon_LevelSelection::HideHint() {
  if (HintText) HintText->GetGameObject().SetActive(false);
}

void Quon_LevelSelection::BackBtn() { Engine::Current().Scenes().LoadScene(SceneName(PreviousScene)); }

// Unlike the ad in LevelStart, this one does not depend on the run count or on LoadingSequence.
void Quon_LevelSelection::ShowAds() { Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob); }

}  // namespace airtime
