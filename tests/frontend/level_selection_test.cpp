/*
 * Checks the level selection controller against a small scene built in code: which buttons it
 * opens for a saved progress, how it numbers them, and what happens between a choice and the
 * gameplay scene. A typical test sets the save record, calls Build, adjusts the controller and
 * then runs a frame, in which the controller takes in its buttons; presses and PlayLevel calls
 * come after that. The loading run count lives in preferences, so it carries over from scene to
 * scene within a test.
 */
#include <string>
#include <vector>

#include "frontend/quon_level_selection.h"
#include "platform/core/engine.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/input/input.h"
#include "platform/present/ui/ui_shiny.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"
#include "tests/frontend/frontend_fixture.h"

namespace airtime::testing {
namespace {

// Untouched means that image, label and shine are still as MakeLevelButton left them; it says
// nothing about interactable, which the grid test checks separately.
enum class Look { Locked, New, Completed, Untouched };

class LevelSelectionTest : public FrontendTest {
 protected:
  LevelSelectionTest() {
    AddScene("GamePlay", [](Scene&) {});
  }

  // A level button as the scene builds it: image, shine, an icon child and a label child.
  Button* MakeLevelButton(GameObject* panel, const std::string& name) {
    // The order of the children matters: the icon is child 0 and the label child 1, and ExpectLook
    // reads the label by that index.
    Button* button = MakeButton(panel, name);
    button->GetGameObject().AddComponent<UIShiny>();
    MakeImage(&button->GetGameObject(), "Icon");
    AddChildText(&button->GetGameObject(), "Label")->text = "scene label";
    return button;
  }

  // Ten normal buttons (added in a shuffled order, one nested a level deeper) and five mega-ramp ones.
  Quon_LevelSelection* Build(bool locked = true) {
    GameObject* canvas = NewObject("Canvas");
    GameObject* panel = ActiveScene().CreateObject("LevelsPanel", &canvas->GetTransform());
    GameObject* row = ActiveScene().CreateObject("Row", &panel->GetTransform());
    // The shuffled order means the levels come out right only if the controller sorts by name, and
    // "8" inside Row is found only if it searches below the panel's direct children.
    for (const char* name : {"3", "1", "10", "2", "5", "4", "6", "8", "7", "9"})
      normal.push_back(MakeLevelButton(std::string(name) == "8" ? row : panel, name));
    GameObject* mega = ActiveScene().CreateObject("Mega", &canvas->GetTransform());
    for (int i = 0; i < 5; ++i) megaButtons.push_back(MakeLevelButton(mega, "M" + std::to_string(i + 1)));
    loading = NewObject("Loading");
    auto* s = NewObject("Controller")->AddComponent<Quon_LevelSelection>();
    s->Locked = locked;
    s->LevelsPanel = panel;
    s->LevelsPanelMegaRamp = mega;
    s->LoadingScreen = loading;
    s->FillBar = MakeImage(canvas, "Fill");
    s->new_level_sprite = spriteA;
    s->completed_level_sprite = spriteB;
    s->locked_level_sprite = spriteC;
    return s;
  }

  // Searches by the current object name, so a renamed button is no longer found and the result is
  // null.
  Button* Normal(int level) {
    for (Button* b : normal)
      if (b->GetGameObject().Name() == std::to_string(level)) return b;
    return nullptr;
  }

  void ExpectLook(Button* button, Look look, const std::string& where) {
    SCOPED_TRACE(where);
    Text* label = button->GetTransform().GetChild(1)->Owner().GetComponent<Text>();
    auto* image = button->GetGameObject().GetComponent<Image>();
    bool shine = button->GetGameObject().GetComponent<UIShiny>()->Enabled();
    switch (look) {
      case Look::Locked:
        EXPECT_FALSE(button->interactable);
        EXPECT_EQ(image->sprite, spriteC);
        EXPECT_FALSE(label->Enabled());
        EXPECT_FALSE(shine);
        break;
      case Look::New:
      case Look::Completed: {
        // New and Completed differ only in text, colour and sprite; the open state, label and
        // shine are expected alike.
        bool isNew = look == Look::New;
        EXPECT_TRUE(button->interactable);
        EXPECT_TRUE(label->Enabled());
        EXPECT_TRUE(shine);
        EXPECT_EQ(label->text, isNew ? "NEW" : "COMPLETED");
        EXPECT_EQ(label->color, isNew ? Color::FromBytes(0, 111, 255, 255) : Color::FromBytes(85, 236, 41, 255));
        EXPECT_EQ(image->sprite, isNew ? spriteA : spriteB);
        break;
      }
      case Look::Untouched:
        EXPECT_EQ(image->sprite, nullptr);
        EXPECT_TRUE(label->Enabled());
        EXPECT_EQ(label->text, "scene label");
        EXPECT_TRUE(shine);
        break;
    }
  }

  // Holds the buttons in the order they were added, not in level order. Build appends to both
  // lists, so a test that builds again clears them first; the old pointers belong to the replaced
  // scene.
  std::vector<Button*> normal;
  std::vector<Button*> megaButtons;
  GameObject* loading = nullptr;
};

struct GridCase {
  const char* name;
  bool locked;
  int savedLevel;
  int savedMega;
  const char*
      normalLooks;  // one letter per level 1..10: L locked, N new, C completed, O open untouched, X closed untouched
  const char* megaLooks;
};

class LevelGridTest : public LevelSelectionTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(LevelGridTest, ButtonsFollowTheSavedProgress) {
  const GridCase& c = GetParam();
  UseSave(c.savedLevel, c.savedMega);
  Build(c.locked);
  engine->RunFrame();

  auto check = [&](Button* button, char code, const std::string& where) {
    switch (code) {
      case 'L':
        ExpectLook(button, Look::Locked, where);
        break;
      case 'N':
        ExpectLook(button, Look::New, where);
        break;
      case 'C':
        ExpectLook(button, Look::Completed, where);
        break;
      default:
        ExpectLook(button, Look::Untouched, where);
        EXPECT_EQ(button->interactable, code == 'O') << where;
    }
  };
  // The strings are indexed from 0 and the levels from 1, so level 4 reads the fourth letter, at
  // index 3.
  for (int level = 1; level <= 10; ++level)
    check(Normal(level), c.normalLooks[level - 1], "level " + std::to_string(level));
  for (int i = 0; i < 5; ++i) check(megaButtons[i], c.megaLooks[i], "mega-ramp " + std::to_string(i + 1));
  EXPECT_TRUE(log->Contains(LogLevel::Info, "here is the condition statement  " + std::to_string(c.savedMega)));
}

// In Level4 the saved level 4 gives C for 1 to 3, N for 4 and L above. In Level7PastPlayable the
// saved level lies beyond the six playable ones, so button 7 stays locked instead of new, and a
// mega-ramp save of 6 completes all five buttons. Unlocked leaves the looks alone and only sets
// which buttons can be pressed.
INSTANTIATE_TEST_SUITE_P(Grids, LevelGridTest,
                         ::testing::Values(GridCase{"NewGame", true, 1, 1, "NLLLLLLLLL", "NLLLL"},
                                           GridCase{"Level4", true, 4, 5, "CCCNLLLLLL", "CCCCN"},
                                           GridCase{"Level7PastPlayable", true, 7, 6, "CCCCCCLLLL", "CCCCC"},
                                           GridCase{"Unlocked", false, 1, 2, "OOOOOOXXXX", "OOXXX"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectionTest, LevelIsThePositionInNameOrderNotTheNumberInTheName) {
  UseSave(10);
  auto* selection = Build();
  selection->PlayableLevels = 10;
  // Names 1, 2, 3 and 10 with 4 to 9 removed give levels 1, 2, 3, 4.
  for (int level = 4; level <= 9; ++level) Normal(level)->GetGameObject().SetActive(false);
  // The button list is built in this frame, so the deactivations and the new PlayableLevels have
  // to come before it.
  engine->RunFrame();

  ASSERT_EQ(selection->LevelButtons.size(), 4u);
  EXPECT_EQ(selection->LevelButtons[3]->GetGameObject().Name(), "10");
  Normal(10)->Press();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
  EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
  EXPECT_TRUE(loading->ActiveSelf());
}

TEST_F(LevelSelectionTest, AButtonNotNamedByANumberIsLeftOutAndTheOthersStillWork) {
  UseSave(3);
  auto* selection = Build();
  // Nine buttons remain in the order 1, 3, 4 up to 10, so index 1 holds "3". The saved level 3
  // leaves that second position completed and therefore open to a press.
  Normal(2)->GetGameObject().SetName("Two");
  engine->RunFrame();

  EXPECT_TRUE(log->Contains(LogLevel::Error, "Level button 'Canvas/LevelsPanel/Two' is not named by a whole number"));
  ASSERT_EQ(selection->LevelButtons.size(), 9u);
  selection->LevelButtons[1]->Press();  // the button named "3" is now the second level
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
}

TEST_F(LevelSelectionTest, TheInterstitialComesFromTheThirdRunAndTheLoadWaitsThreeSeconds) {
  UseSave(1);
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // Cleared on each run, so that a count logged by an earlier run cannot satisfy the check
    // below.
    log->Clear();
    LoadNow("Empty");
    auto* selection = Build();
    engine->RunFrame();
    selection->PlayLevel(1);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "the number " + std::to_string(run - 1)));
    EXPECT_EQ(Preferences::GetInt("LoadingAdSkip"), run);
    // Nothing asks for an ad in the first two runs, so a controller found in the third comes from
    // that run.
    EXPECT_EQ(AdRequested(), run == 3);
    EXPECT_EQ(engine->Scenes().LoadPending(), run < 3) << "the load starts at once before the third run";
    normal.clear();
    megaButtons.clear();
    if (run == 3) {
      // 2.9 seconds stay just under the three-second wait and the further 0.2 pass it, which pins
      // the delay from both sides.
      RunGameSeconds(2.9);
      EXPECT_FALSE(engine->Scenes().LoadPending());
      RunGameSeconds(0.2);
    }
    engine->RunFrames(3);
    EXPECT_EQ(engine->Scenes().ActiveName(), "GamePlay");
  }
}

TEST_F(LevelSelectionTest, WithoutTheLoadingSequenceTheCountGrowsButNothingWaits) {
  UseSave(1);
  // A stored count of 5 is well past the third run, so without the switch below this run would
  // request an ad and wait.
  Preferences::SetInt("LoadingAdSkip", 5);
  auto* selection = Build();
  selection->LoadingSequence = false;
  engine->RunFrame();
  selection->PlayLevel(2);
  EXPECT_EQ(Preferences::GetInt("LoadingAdSkip"), 6);
  EXPECT_FALSE(AdRequested());
  EXPECT_TRUE(engine->Scenes().LoadPending());
}

TEST_F(LevelSelectionTest, TheBarFollowsTheLoadAndShowsFullFromNineTenths) {
  UseSave(1);
  auto* selection = Build();
  engine->RunFrame();
  // A hand-made operation takes the place of a real load, so the test sets the progress itself and
  // no scene changes.
  selection->async = std::make_shared<AsyncOperation>();
  selection->async->SetProgress(0.4f);
  engine->RunFrame();
  EXPECT_FLOAT_EQ(selection->FillBar->FillAmount(), 0.4f);
  selection->async->SetProgress(0.9f);
  engine->RunFrame();
  EXPECT_FLOAT_EQ(selection->FillBar->FillAmount(), 1.0f);
}

TEST_F(LevelSelectionTest, HoldingBackReturnsOnTheHandheldOnly) {
  AddScene("PlayerSelection", [](Scene&) {});
  InstallHeadlessPresent(*engine);
  UseSave(1);
  for (PlatformKind platform : {PlatformKind::Desktop, PlatformKind::Handheld}) {
    // Set before the scene is loaded, so that the controller runs under this platform from its
    // first frame.
    SetPlatform(platform);
    LoadNow("Empty");
    Build();
    engine->RunFrame();
    Input::State().FeedKey(Key::Escape, true);
    engine->RunFrames(2);
    // The release keeps the held key of the desktop pass from reaching the handheld one.
    Input::State().FeedKey(Key::Escape, false);
    engine->RunFrame();
    EXPECT_EQ(engine->Scenes().ActiveName(), platform == PlatformKind::Handheld ? "PlayerSelection" : "Empty");
    normal.clear();
    megaButtons.clear();
  }
}

TEST_F(LevelSelectionTest, ModeControls) {
  UseSave(1);
  auto* selection = Build();
  selection->SelectionMode(2);
  EXPECT_EQ(GameManager::Instance().CurrentMode, 2);
  // The argument is a player here, not a mode: 3 goes to CurrentPlayer while CurrentMode is set to
  // 1.
  selection->SelectionModeNew(3);
  EXPECT_EQ(GameManager::Instance().CurrentMode, 1);
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 3);
}

}  // namespace
}  // namespace airtime::testing
