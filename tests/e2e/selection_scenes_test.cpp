// The selection scenes and the gameplay scene from their files, together: the vehicle confirmed in
// vehicle selection is the car that drives in the level, in its colour, and the level buttons follow
// the saved progress of both course families.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "frontend/quon_level_selection.h"
#include "frontend/quon_player_selection.h"
#include "packages/vehicle/vehicle_controller.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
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

}  // namespace
}  // namespace airtime
