// The selection scenes and the gameplay scene from their files, together: the vehicle confirmed in
// vehicle selection is the car that drives in the level, in its colour, and the level buttons follow
// the saved progress of both course families. Purchases and the reset, played by input scripts from
// the main menu: what the store sells is on the car in the next level, and every refusal (too few
// coins, an item owned already, a reset not confirmed twice) leaves the files on disk as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "frontend/confirm_dialog.h"
#include "frontend/quon_level_selection.h"
#include "frontend/quon_player_selection.h"
#include "frontend/quon_store_manager.h"
#include "frontend/store_items.h"
#include "packages/vehicle/vehicle_controller.h"
#include "persistence/inventory.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/headless/input_script.h"
#include "platform/present/render/camera.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/ui/text.h"
#include "platform/scene/json_scene_source.h"
#include "state/game_manager.h"
#include "tests/e2e/fresh_game.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

const std::string kAssets = AIRTIME_ASSET_DIR;

class SelectionScenes : public ::testing::Test {
 protected:
  SelectionScenes() {
    RegisterGameTypes(registry, kAssets);
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, kAssets + "/scenes"));
    engine->Scenes().SetBuildList({"MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"});
  }
  ~SelectionScenes() override {
    testing::FreshGame::Finish(*engine);
    engine.reset();
  }

  void Load(const std::string& scene) {
    ASSERT_TRUE(engine->Scenes().LoadSceneNow(scene)) << scene;
    engine->RunFrame();  // components start
  }

  // Runs frames until `scene` is active (a selection scene loads its next one in the background).
  bool RunUntilActive(const std::string& scene, int maxFrames = 60 * 10) {
    for (int i = 0; i < maxFrames && engine->Scenes().ActiveName() != scene; ++i) engine->RunFrame();
    return engine->Scenes().ActiveName() == scene;
  }

  // A save of `coins` coins at `level`, and an inventory holding `owned` (worn), as a previous
  // process left them; this process has loaded neither yet.
  void StartWith(int coins, int level = 1, const std::string& owned = "") {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Coins = coins;
    SaveData::Instance->Level = level;
    for (const char* name : {"Rookie", "Hornet", "Bison", "Viper", "Dune", "Titan"})
      SaveData::Instance->Players.push_back(PlayerStats{name, std::string(name) != "Rookie"});
    Quon_SaveLoad::SaveProgress();
    Inventory::Reset();
    if (!owned.empty()) {
      Inventory::Current().Grant(owned, 1);
      Inventory::Current().Equip(ItemEffectOf(owned)->slot, owned);
      Inventory::Save();
    }
    testing::FreshGame::NewProcess();
    Inventory::Instance.reset();
  }

  // Plays `script` from `scene` (the main menu unless named) for `seconds` of the engine's clock.
  void Play(const std::string& script, double seconds, const std::string& scene = "MainMenu") {
    InputScript parsed;
    std::string error;
    ASSERT_TRUE(ParseInputScript(script, "test.input", parsed, error)) << error;
    Load(scene);
    ASSERT_TRUE(AttachInputScript(*engine, std::move(parsed), false));
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) engine->RunFrame();
    EXPECT_FALSE(log->Contains(LogLevel::Warning, "click")) << "every click landed on its button";
    EXPECT_FALSE(log->Contains(LogLevel::Error, "")) << "no fault on the way";
  }

  std::string DataFile(const char* name) const {
    std::string path = (fresh.dataDir.Path() / name).string();
    return std::filesystem::exists(path) ? testing::ReadFile(path) : std::string("(none)");
  }

  // The dialog of the active scene, and what it says.
  std::string DialogText() const {
    auto* dialog = engine->FindObjectOfType<ConfirmDialog>();
    return dialog && dialog->Message ? dialog->Message->text : std::string("(no dialog shown)");
  }

  testing::FreshGame fresh;  // before the engine, gone after it
  ScopedLogCapture log;
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
};

Color BodyColour(const GameObject& car) {
  Transform* body = car.GetTransform().Find("Body");
  MeshRenderer* mesh = body ? body->Owner().GetComponent<MeshRenderer>() : nullptr;
  return mesh ? mesh->paintColor : Color{};
}

TEST_F(SelectionScenes, TheConfirmedVehicleDrivesTheLevel) {
  Load("PlayerSelection");
  auto* selection = engine->FindObjectOfType<Quon_PlayerSelection>();
  ASSERT_NE(selection, nullptr);
  const std::vector<PlayerAttributes> roster = selection->Players;
  ASSERT_EQ(roster.size(), 6u);
  EXPECT_FALSE(roster[0].Locked) << "the first vehicle is free";

  for (int i = 0; i < static_cast<int>(roster.size()); ++i) {
    SCOPED_TRACE(roster[i].Name);
    GameManager::ResetForTests();  // so CurrentPlayer below is this choice, not the last one
    Load("PlayerSelection");
    selection = engine->FindObjectOfType<Quon_PlayerSelection>();
    for (int k = 0; k < i; ++k) selection->Next();
    GameObject* model = selection->Players[i].PlayerObject.Get();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->ActiveInHierarchy()) << "the stand shows this vehicle";
    const Color shownColour = BodyColour(*model);
    EXPECT_GT(shownColour.a, 0.0f) << "the stand paints the body in the vehicle's colour";
    selection->PlayLevel();
    ASSERT_TRUE(RunUntilActive("LevelSelection"));
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, i);

    GameManager::Instance().CurrentLevel = 1;
    GameManager::Instance().CurrentMode = 1;
    Load("GamePlay");
    VehicleController* car = VehicleController::ActivePlayer();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetGameObject().Name(), roster[i].Name);
    EXPECT_EQ(engine->FindGameObjectsWithTag("Player").size(), 1u) << "only the chosen car is in the level";
    EXPECT_EQ(BodyColour(car->GetGameObject()), shownColour) << "the car looks as it did on the stand";
  }
}

struct Progress {
  int level, megaRampLevel;
  int normalOpen, normalNew;  // buttons open; the 1-based "NEW" one, 0 for none
  int megaOpen, megaNew;
};

class LevelButtons : public SelectionScenes, public ::testing::WithParamInterface<Progress> {};

TEST_P(LevelButtons, FollowTheSave) {
  const Progress p = GetParam();
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->Level = p.level;
  SaveData::Instance->MegaRampLevel = p.megaRampLevel;
  Quon_SaveLoad::SaveProgress();
  testing::FreshGame::NewProcess();
  Load("LevelSelection");
  auto* selection = engine->FindObjectOfType<Quon_LevelSelection>();
  ASSERT_NE(selection, nullptr);
  ASSERT_EQ(selection->PlayableLevels, 8);

  auto check = [](const std::vector<Button*>& buttons, int open, int isNew, const char* grid) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
      SCOPED_TRACE(std::string(grid) + " button " + std::to_string(i + 1));
      Text* label = buttons[i]->GetGameObject().GetTransform().GetChild(1)->Owner().GetComponent<Text>();
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(buttons[i]->interactable, i < open);  // the mega-ramp grid starts hidden
      EXPECT_EQ(label->Enabled(), i < open);
      if (i < open) {
        EXPECT_EQ(label->text, i + 1 == isNew ? "NEW" : "COMPLETED");
      }
    }
  };
  std::vector<Button*> normal;
  for (const Ref<Button>& b : selection->LevelButtons) normal.push_back(b.Get());
  ASSERT_EQ(normal.size(), 8u);
  check(normal, p.normalOpen, p.normalNew, "normal");

  Transform& megaPanel = selection->LevelsPanelMegaRamp->GetTransform();
  std::vector<Button*> mega;
  for (int i = 0; i < megaPanel.ChildCount(); ++i)
    mega.push_back(megaPanel.GetChild(i)->Owner().GetComponent<Button>());
  ASSERT_EQ(mega.size(), 4u);
  check(mega, p.megaOpen, p.megaNew, "mega-ramp");
}

INSTANTIATE_TEST_SUITE_P(Saves, LevelButtons,
                         ::testing::Values(Progress{1, 1, 1, 1, 1, 1},    // a new game
                                           Progress{4, 3, 4, 4, 3, 3},    // part-way through both
                                           Progress{8, 4, 8, 8, 4, 4},    // the last of each is next
                                           Progress{9, 5, 8, 0, 4, 0}));  // everything won

// A mega-ramp button starts its level in mode 2 with the level number the gameplay scene holds.
TEST_F(SelectionScenes, MegaRampButtonsStartLevels36To39) {
  Load("LevelSelection");
  auto* selection = engine->FindObjectOfType<Quon_LevelSelection>();
  ASSERT_NE(selection, nullptr);
  Transform& megaPanel = selection->LevelsPanelMegaRamp->GetTransform();
  ASSERT_EQ(megaPanel.ChildCount(), 4);
  for (int i = 0; i < 4; ++i) {
    GameManager::Instance().CurrentMode = 1;
    megaPanel.GetChild(i)->Owner().GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(GameManager::Instance().CurrentMode, 2);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 36 + i);
  }
}

constexpr int kGoldenPaintPrice = 8000;  // the main menu's store, item 0

TEST_F(SelectionScenes, WhatTheStoreSoldIsOnTheCarInTheNextLevel) {
  StartWith(200000);
  // Golden paint, racing stripes, a trail pack and the wide camera: each asked, bought, told.
  Play(R"(
at 0.5 click Canvas/StoreButton
at 1.0 click Canvas/StorePanel/Box/Item0
at 1.1 click Canvas/Dialog/Box/ConfirmButton
at 1.2 click Canvas/Dialog/Box/CancelButton
at 1.3 click Canvas/StorePanel/Box/Item3
at 1.4 click Canvas/Dialog/Box/ConfirmButton
at 1.5 click Canvas/Dialog/Box/CancelButton
at 1.6 click Canvas/StorePanel/Box/Item4
at 1.7 click Canvas/Dialog/Box/ConfirmButton
at 1.8 click Canvas/Dialog/Box/CancelButton
at 2.2 click Canvas/StorePanel/Box/Item5
at 2.4 click Canvas/Dialog/Box/ConfirmButton
at 2.6 click Canvas/Dialog/Box/CancelButton
at 3.0 click Canvas/StorePanel/Box/CloseButton
at 3.5 click Canvas/PlayButton
at 4.5 click Canvas/PlayButton
at 6.5 click Canvas/LevelsPanel/1
)",
       9.5);
  ASSERT_EQ(engine->Scenes().ActiveName(), "GamePlay");
  const Color gold = ItemEffectOf("paint_gold")->color;
  VehicleController* car = VehicleController::ActivePlayer();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(BodyColour(car->GetGameObject()), gold) << "the car in the level wears the paint bought";
  EXPECT_EQ(SaveData::Instance->Coins, 200000 - 8000 - 50000 - 5000 - 75000) << "each paid once";
  Transform* stripes = car->GetTransform().Find("Body/Stripes");
  ASSERT_NE(stripes, nullptr);
  EXPECT_TRUE(stripes->Owner().ActiveInHierarchy());
  EXPECT_EQ(Inventory::Current().Count("trail_sparks"), 4) << "one of the five used by this level";
  EXPECT_NE(engine->Find("TrailPuff"), nullptr) << "the trail follows the car";
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60 + 12) << "the wide camera, on top of the chase camera's lens";
  EXPECT_EQ(Inventory::Current().Count("paint_gold"), 1);
  EXPECT_NE(DataFile("Inventory.json").find("paint_gold"), std::string::npos) << "the purchase is on disk";
}

struct Refusal {
  const char* name;
  int coins;
  const char* owned;   // an item the inventory holds already, or ""
  const char* script;  // from the main menu
  const char* says;    // in the dialog at the end
};

class Refusals : public SelectionScenes, public ::testing::WithParamInterface<Refusal> {};

// Each refusal tells the player why, and changes nothing: not the balance, not the files on disk.
TEST_P(Refusals, TellWhyAndLeaveTheFilesAsTheyWere) {
  const Refusal& r = GetParam();
  StartWith(r.coins, 4, r.owned);
  const std::string save = DataFile("SavedGame.json");
  const std::string inventory = DataFile("Inventory.json");
  Play(r.script, 4);
  EXPECT_NE(DialogText().find(r.says), std::string::npos) << DialogText();
  EXPECT_EQ(DataFile("SavedGame.json"), save);
  EXPECT_EQ(DataFile("Inventory.json"), inventory);
  EXPECT_EQ(SaveData::Instance->Coins, r.coins);
  EXPECT_EQ(SaveData::Instance->Level, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, Refusals,
    ::testing::Values(
        Refusal{"StoreItemWithTooFewCoins", 100, "",
                "at 0.5 click Canvas/StoreButton\nat 1 click Canvas/StorePanel/Box/Item0\n",
                "you need 7,900 coins more"},
        Refusal{"StoreItemOwnedAlready", 100000, "paint_gold",
                "at 0.5 click Canvas/StoreButton\nat 1 click Canvas/StorePanel/Box/Item0\n"
                "at 1.5 click Canvas/Dialog/Box/CancelButton\nat 2 click Canvas/StorePanel/Box/Item0\n",
                "Golden paint is yours already"},
        Refusal{"VehicleWithTooFewCoins", 2999, "",
                "at 0.5 click Canvas/PlayButton\nat 1.5 click Canvas/NextButton\nat 2 click Canvas/BuyButton\n",
                "you need 1 coin more"},
        Refusal{"ResetNotConfirmed", 5000, "paint_gold", "at 0.5 click Canvas/ResetButton\n", "You lose 5,000 coins"},
        Refusal{"ResetConfirmedOnce", 5000, "paint_gold",
                "at 0.5 click Canvas/ResetButton\nat 1 click Canvas/Dialog/Box/ConfirmButton\n"
                "at 1.5 click Canvas/Dialog/Box/CancelButton\nat 2 click Canvas/ResetButton\n",
                "3 completed levels"}),
    [](const auto& info) { return std::string(info.param.name); });

// A bought item is refused when it is bought again, through the store's own purchase too.
TEST_F(SelectionScenes, AnOwnedItemIsNotChargedAgain) {
  StartWith(20000);
  Play(R"(
at 0.5 click Canvas/StoreButton
at 1.0 click Canvas/StorePanel/Box/Item0
at 1.5 click Canvas/Dialog/Box/ConfirmButton
)",
       2.5);
  ASSERT_EQ(SaveData::Instance->Coins, 20000 - kGoldenPaintPrice);
  for (const char* label : {"Canvas/CoinsPanel/Amount", "Canvas/StorePanel/Box/Balance"}) {
    GameObject* shown = engine->Scenes().ActiveScene().FindByPath(label);
    ASSERT_NE(shown, nullptr) << label;
    EXPECT_EQ(shown->GetComponent<Text>()->text, std::to_string(20000 - kGoldenPaintPrice)) << label << " at once";
  }
  auto* store = engine->FindObjectOfType<Quon_StoreManager>();
  ASSERT_NE(store, nullptr);
  const std::string save = DataFile("SavedGame.json");
  store->PurchaseVirtualItem(0);
  EXPECT_EQ(SaveData::Instance->Coins, 20000 - kGoldenPaintPrice);
  EXPECT_EQ(Inventory::Current().Count("paint_gold"), 1);
  EXPECT_EQ(DataFile("SavedGame.json"), save);
  EXPECT_NE(DialogText().find("nothing was charged"), std::string::npos) << DialogText();
}

// Both confirmations: the progress and the store items are gone, on disk too.
TEST_F(SelectionScenes, AResetConfirmedTwiceErasesProgressAndItems) {
  StartWith(5000, 4, "paint_gold");
  Play(R"(
at 0.5 click Canvas/ResetButton
at 1.0 click Canvas/Dialog/Box/ConfirmButton
at 1.5 click Canvas/Dialog/Box/ConfirmButton
)",
       2.5);
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_EQ(SaveData::Instance->Level, 1);
  EXPECT_FALSE(Inventory::Current().Owns("paint_gold"));
  EXPECT_EQ(DataFile("Inventory.json"), "(none)");
  EXPECT_NE(DataFile("SavedGame.json").find("\"Coins\": 0"), std::string::npos);
}

struct TileHint {
  int level;           // saved progress
  const char* script;  // in level selection
  const char* hint;    // what the hint line says
  bool megaGridShown;  // afterwards
};

class LockedTiles : public SelectionScenes, public ::testing::WithParamInterface<TileHint> {};

// A locked tile or the closed mega-ramp tab says what opens it; an open tab shows its grid.
TEST_P(LockedTiles, SayWhatOpensThem) {
  const TileHint& t = GetParam();
  StartWith(0, t.level);
  Play(t.script, 2, "LevelSelection");
  GameObject* hint = engine->Scenes().ActiveScene().FindByPath("Canvas/Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->ActiveSelf(), t.hint[0] != '\0');
  if (t.hint[0]) {
    const std::string& says = hint->GetComponent<Text>()->text;
    EXPECT_NE(says.find(t.hint), std::string::npos) << says;
  }
  auto* selection = engine->FindObjectOfType<Quon_LevelSelection>();
  EXPECT_EQ(selection->LevelsPanelMegaRamp->ActiveSelf(), t.megaGridShown);
  EXPECT_EQ(selection->LevelsPanel->ActiveSelf(), !t.megaGridShown);
}

INSTANTIATE_TEST_SUITE_P(Progress, LockedTiles,
                         ::testing::Values(TileHint{4, "at 0.5 click Canvas/LevelsPanel/6/Lock", "win level 4", false},
                                           // The mega-ramp grid is open from the start.
                                           TileHint{1, "at 0.5 click Canvas/MegaRampTab", "", true},
                                           TileHint{1,
                                                    "at 0.5 click Canvas/MegaRampTab\n"
                                                    "at 1 click Canvas/MegaRampPanel/Mega3/Lock",
                                                    "win mega-ramp level 1", true}));

}  // namespace
}  // namespace airtime
