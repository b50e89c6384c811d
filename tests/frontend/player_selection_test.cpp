/*
 * Checks the vehicle selection controller: paging, stat bars, buying with coins, the saved roster
 * and the move to the level selection scene. Build fills the controller's widgets and vehicle
 * list, and Started also runs the frame in which it shows the first vehicle and matches the saved
 * roster to the list. Vehicles are addressed by position both in the controller's list and in the
 * save, so the tests compare the same index in the two. Each refresh also rewires the buy button,
 * which is why several tests count its listeners.
 */
#include <string>
#include <vector>

#include "frontend/quon_level_selection.h"
#include "frontend/quon_player_selection.h"
#include "persistence/quon_save_load.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"
#include "tests/frontend/frontend_fixture.h"

namespace airtime::testing {
namespace {

class PlayerSelectionTest : public FrontendTest {
 protected:
  PlayerSelectionTest() {
    AddScene("LevelSelection", [](Scene&) {});
  }

  // Three vehicles: A open, B locked for 500 coins, C locked and not for sale.
  Quon_PlayerSelection* Build(std::vector<PlayerAttributes> players = {}) {
    // An empty list stands for the default three, so a controller without vehicles cannot be built
    // this way. The three numbers after the null model are speed, handling and acceleration; the
    // two flags are locked and for sale for coins, and the price comes last.
    if (players.empty()) {
      players = {{"A", "", nullptr, 75, 50, 100, false, false, 0},
                 {"B", "Buy me", nullptr, 0, 120, -5, true, true, 500},
                 {"C", "Win me", nullptr, 50, 50, 50, true, false, 900}};
    }
    GameObject* canvas = NewObject("Canvas");
    // Replaces the null models of the table with a new scene object per vehicle, whichever list
    // was passed in.
    for (size_t i = 0; i < players.size(); ++i) players[i].PlayerObject = NewObject("Model" + std::to_string(i));
    Selection_Elements ui;
    ui.LoadingScreen = loading = ActiveScene().CreateObject("Loading", &canvas->GetTransform());
    ui.PurchaseDialog = dialog = ActiveScene().CreateObject("Dialog", &canvas->GetTransform());
    ui.FillBar = MakeImage(canvas, "Fill");
    ui.Speed_Bar = MakeImage(canvas, "Speed");
    ui.Handling_Bar = MakeImage(canvas, "Handling");
    ui.Acceleration_Bar = MakeImage(canvas, "Acceleration");
    ui.InfoText = info = AddChildText(canvas, "Info");
    ui.PlayBtn = play = MakeButton(canvas, "Play");
    next = &MakeButton(canvas, "Next")->GetGameObject();
    ui.NextBtn = next;
    ui.PrevBtn = prev = ActiveScene().CreateObject("Prev", &canvas->GetTransform());
    ui.BuyButton = buy = MakeButton(canvas, "Buy");
    buyPrice = AddChildText(&buy->GetGameObject(), "Price");
    ui.PurchaseButtonWithCoins = coinsButton = MakeButton(canvas, "Coins");
    coinsPrice = AddChildText(&coinsButton->GetGameObject(), "Price");
    // Starts hidden, so that a test can see the controller show it for a vehicle that is for sale.
    coinsButton->GetGameObject().SetActive(false);
    auto* s = NewObject("Controller")->AddComponent<Quon_PlayerSelection>();
    // The widgets are copied into the controller before its first frame, which already uses them
    // to show vehicle 0.
    s->Selection_UI = ui;
    s->Players = std::move(players);
    return s;
  }

  // For tests that need nothing changed between building and starting; the listener test calls
  // Build and adds its own calls before the frame.
  Quon_PlayerSelection* Started(std::vector<PlayerAttributes> players = {}) {
    auto* s = Build(std::move(players));
    engine->RunFrame();
    return s;
  }

  // These point at the widgets of the latest Build. A second Build in another scene overwrites
  // them, as the buying test relies on.
  GameObject* loading = nullptr;
  GameObject* dialog = nullptr;
  GameObject* next = nullptr;
  GameObject* prev = nullptr;
  Text* info = nullptr;
  Text* buyPrice = nullptr;
  Text* coinsPrice = nullptr;
  Button* play = nullptr;
  Button* buy = nullptr;
  Button* coinsButton = nullptr;
};

TEST_F(PlayerSelectionTest, StartShowsTheFirstVehicleAndReconcilesTheRoster) {
  UseSave();
  auto* s = Started();
  EXPECT_EQ(s->current, 0);
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_TRUE(s->Players[0].PlayerObject->ActiveSelf());
  EXPECT_FALSE(s->Players[1].PlayerObject->ActiveSelf());
  // The bars take the stat divided by 100: 75 gives 0.75, 50 gives 0.5 and 100 fills the bar.
  EXPECT_FLOAT_EQ(s->Selection_UI.Speed_Bar->FillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(s->Selection_UI.Handling_Bar->FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(s->Selection_UI.Acceleration_Bar->FillAmount(), 1.0f);
  EXPECT_TRUE(play->GetGameObject().ActiveSelf());
  EXPECT_FALSE(buy->GetGameObject().ActiveSelf());
  EXPECT_EQ(info->text, "");
  // UseSave puts no vehicles into the record, so these three entries were added by the start, with
  // the lock state of the configured list.
  ASSERT_EQ(SaveData::Instance->Players.size(), 3u);
  EXPECT_EQ(SaveData::Instance->Players[1], (PlayerStats{"B", true}));
}

TEST_F(PlayerSelectionTest, PagingButtonsAtEachIndexAndStepsPastTheEndsDoNothing) {
  UseSave();
  auto* s = Started();
  struct Expect {
    int current;
    bool prevShown, nextShown;
  };
  s->Previous();  // a keyboard can call it with the button hidden
  // The checks come before the step, so the expected positions are 0, 1, 2 and again 2: the third
  // Next tries to leave the end and must change nothing. A fourth one follows the last check and
  // is covered after the loop.
  for (Expect e : {Expect{0, false, true}, Expect{1, true, true}, Expect{2, true, false}, Expect{2, true, false}}) {
    SCOPED_TRACE("at " + std::to_string(e.current));
    EXPECT_EQ(s->current, e.current);
    EXPECT_EQ(prev->ActiveSelf(), e.prevShown);
    EXPECT_EQ(next->ActiveSelf(), e.nextShown);
    s->Next();
  }
  EXPECT_EQ(s->current, 2);
  // The steps past the ends must be stopped before the lookup, not merely fail in it with an
  // error.
  EXPECT_FALSE(log->Contains(LogLevel::Error, "no vehicle at index"));
}

TEST_F(PlayerSelectionTest, OneVehicleShowsNeitherPagingButton) {
  UseSave();
  // The only vehicle is first and last at once, so both ends hide their button.
  Started({{"Solo", "", nullptr, 10, 10, 10, false, false, 0}});
  EXPECT_FALSE(prev->ActiveSelf());
  EXPECT_FALSE(next->ActiveSelf());
}

TEST_F(PlayerSelectionTest, ALockedCoinVehicleShowsItsPriceAndStatBarsHeldToTheRange) {
  UseSave();
  auto* s = Started();
  // Opened by hand, so that finding it closed below shows that moving to another vehicle closes
  // it.
  dialog->SetActive(true);
  s->Next();
  EXPECT_EQ(info->text, "Buy me");
  EXPECT_FALSE(play->GetGameObject().ActiveSelf());
  EXPECT_TRUE(buy->GetGameObject().ActiveSelf());
  EXPECT_EQ(buyPrice->text, "500");
  EXPECT_TRUE(coinsButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(coinsPrice->text, "500");
  EXPECT_FALSE(dialog->ActiveSelf());
  // Vehicle B has 0, 120 and -5, so the values outside 0 to 100 are held to a full and an empty
  // bar.
  EXPECT_FLOAT_EQ(s->Selection_UI.Speed_Bar->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(s->Selection_UI.Handling_Bar->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(s->Selection_UI.Acceleration_Bar->FillAmount(), 0.0f);
}

struct BuyCase {
  const char* name;
  int coins;
  int shown;  // vehicle index
  bool bought;
};

class BuyTest : public PlayerSelectionTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, BuyingTakesExactlyThePrice) {
  const BuyCase& c = GetParam();
  UseSave(1, 1, c.coins);
  auto* s = Started();
  // Started shows vehicle 0, so this many steps bring the wanted index into view; buying acts on
  // the vehicle shown.
  for (int i = 0; i < c.shown; ++i) s->Next();
  buy->Press();
  int price = s->Players[static_cast<size_t>(c.shown)].CoinsPrice;
  EXPECT_EQ(SaveData::Instance->Coins, c.bought ? c.coins - price : c.coins);
  EXPECT_EQ(s->Players[static_cast<size_t>(c.shown)].Locked, !c.bought);
  // The lock is kept twice, in the controller's list and in the saved roster, and a purchase has
  // to change both.
  EXPECT_EQ(SaveData::Instance->Players[static_cast<size_t>(c.shown)].Lock, !c.bought);
  EXPECT_EQ(play->GetGameObject().ActiveSelf(), c.bought);
  EXPECT_EQ(info->text, c.bought ? "" : s->Players[static_cast<size_t>(c.shown)].Info);
  // Each Next and a purchase refresh the view. A refresh that added its handler without removing
  // the old one would leave several here, and one press could then buy more than once.
  EXPECT_EQ(buy->onClick.ListenerCount(), 1u) << "one buy handler after every refresh";

  // The purchase was saved: a new start of the scene shows the vehicle unlocked.
  SaveData::Instance.reset();
  // Clears the initialised state along with the record, so the next start has to read the save
  // file. Build configures B as locked again, so an unlocked B can only come from that file.
  GameManager::ResetForTests();
  LoadNow("Empty");
  auto* again = Started();
  EXPECT_EQ(again->Players[static_cast<size_t>(c.shown)].Locked, !c.bought);
}

// Exactly 500 coins buy B and leave 0, while 499 are refused and stay 499. C is refused although
// 5000 would cover its 900, because it is not for sale for coins.
INSTANTIATE_TEST_SUITE_P(Prices, BuyTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 500, 1, true},
                                           BuyCase{"OneCoinShort", 499, 1, false},
                                           BuyCase{"NotForSale", 5000, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSelectionTest, BuyingWithoutASavedEntryTakesNoCoinsAndUnlocksNothing) {
  // A roster change that both added and removed vehicles: configured A, B, D, saved A, B, C, E.
  // The first start shortens the saved list to A, B, so D at position 2 has no saved entry.
  UseSave(1, 1, 1000);
  SaveData::Instance->Players = PlayerList({{"A", false}, {"B", true}, {"C", true}, {"E", true}});
  auto* s = Started({{"A", "", nullptr, 1, 1, 1, false, false, 0},
                     {"B", "", nullptr, 1, 1, 1, true, true, 100},
                     {"D", "New", nullptr, 1, 1, 1, true, true, 300}});
  // Saved entries 0 and 1 match A and B by position; index 2, where D is shown, lies past the end
  // of the list.
  ASSERT_EQ(SaveData::Instance->Players.size(), 2u);
  s->Next();
  s->Next();
  buy->Press();
  // D costs 300 and the coins would cover it, so the missing entry must be noticed before anything
  // is taken; 1000 stay and no entry is added.
  EXPECT_EQ(SaveData::Instance->Coins, 1000);
  EXPECT_TRUE(s->Players[2].Locked);
  EXPECT_EQ(SaveData::Instance->Players.size(), 2u);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Vehicle 'D' at position 2 has no saved roster entry (2 saved)"));
}

TEST_F(PlayerSelectionTest, RefreshRemovesOnlyItsOwnListeners) {
  UseSave(1, 1, 0);
  auto* s = Build();
  int sceneCalls = 0, otherCalls = 0;
  // Three kinds of call share the button: those set up by the scene, those added by another owner
  // and the controller's own. A refresh may replace only the last kind.
  buy->onClick.AddSceneCall([&] { ++sceneCalls; }, "Canvas/Buy.Dialog()");
  int other = 0;
  // Only the address of this variable is used, as the key that marks the listener as another
  // owner's.
  buy->onClick.AddListener([&] { ++otherCalls; }, &other);
  coinsButton->onClick.AddSceneCall([] {}, "Canvas/Coins.Dialog()");
  engine->RunFrame();
  s->Next();
  // One more refresh without changing the vehicle, so that repeated wiring is covered as well as
  // paging.
  s->GetPlayerInfo();
  EXPECT_EQ(buy->onClick.SceneCallCount(), 1u);
  EXPECT_EQ(buy->onClick.ListenerCount(), 2u);  // the other owner's and one buy handler
  EXPECT_EQ(coinsButton->onClick.SceneCallCount(), 1u);
  // With 0 coins nothing is bought, and each foreign call must still run exactly once.
  buy->Press();
  EXPECT_EQ(sceneCalls, 1);
  EXPECT_EQ(otherCalls, 1);
}

TEST_F(PlayerSelectionTest, ConfirmingStoresTheVehicleAndLoadsTheNextScene) {
  UseSave();
  auto* s = Started();
  // The steps go 0, 1, 2 and back to 1, so the stored player must be the index shown last and not
  // the furthest one reached.
  s->Next();
  s->Next();
  s->Previous();
  s->PlayLevel();
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);
  EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
  EXPECT_TRUE(loading->ActiveSelf());
  // The preferences start empty, so this is run 1 and the load begins within the call, without the
  // wait of later runs.
  ASSERT_NE(s->async, nullptr) << "the first run loads at once";
  engine->RunFrames(3);
  EXPECT_EQ(engine->Scenes().ActiveName(), "LevelSelection");
}

// The count is shared: a level-selection run first, then two vehicle-selection runs, then a third
// level-selection run. Vehicle selection waits from the second run on; level selection adds the
// interstitial from the third.
TEST_F(PlayerSelectionTest, TheLoadingRunCountIsSharedWithLevelSelection) {
  UseSave();
  AddScene("GamePlay", [](Scene&) {});
  struct Run {
    bool vehicleScene;
    bool waits;
    bool advert;
  };
  // The columns are vehicle scene, waits and advert. Runs 2 and 3 wait without an ad because they
  // are vehicle selections; run 4 is a level selection past its threshold and does both.
  const Run runs[] = {{false, false, false}, {true, true, false}, {true, true, false}, {false, true, true}};
  int number = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE("run " + std::to_string(number + 1));
    LoadNow("Empty");
    if (run.vehicleScene) {
      Started()->PlayLevel();
    } else {
      // A bare controller without panels or a loading screen is enough here, since PlayLevel is
      // called directly.
      auto* l = NewObject("Levels")->AddComponent<Quon_LevelSelection>();
      engine->RunFrame();
      l->PlayLevel(1);
    }
    ++number;
    // The message carries the count before this run and the preference the count after it, so run
    // 1 logs 0 and stores 1.
    EXPECT_TRUE(log->Contains(LogLevel::Info, "the number " + std::to_string(number - 1)));
    EXPECT_EQ(Preferences::GetInt("LoadingAdSkip"), number);
    EXPECT_EQ(engine->Scenes().LoadPending(), !run.waits) << "the load starts at once unless the run waits";
    EXPECT_EQ(AdRequested(), run.advert);
    if (run.waits) {
      // The same bracket around three seconds applies to both scenes: no load after 2.9, and the
      // load under way after a further 0.2.
      RunGameSeconds(2.9);
      EXPECT_FALSE(engine->Scenes().LoadPending());
      RunGameSeconds(0.2);
    }
    engine->RunFrames(3);
    EXPECT_EQ(engine->Scenes().ActiveName(), run.vehicleScene ? "LevelSelection" : "GamePlay");
  }
}

}  // namespace
}  // namespace airtime::testing
