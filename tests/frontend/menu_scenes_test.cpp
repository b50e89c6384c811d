// The menu scene files: each one validates, and an input script plays from the main menu through
// vehicle and level selection to the request of the gameplay scene.

#include <memory>
#include <string>

#include "engagement/register_engagement_components.h"
#include "frontend/register_frontend_components.h"
#include "persistence/quon_save_load.h"
#include "platform/present/audio/register_audio_components.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/render/register_render_components.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/resources.h"
#include "state/game_manager.h"
#include "state/register_state_components.h"
#include "tests/frontend/frontend_fixture.h"
#include "vehicle/scene_behaviours/register_scene_behaviour_components.h"

namespace airtime::testing {
namespace {

const std::string kAssets = AIRTIME_ASSET_DIR;

// What GameManager held when the gameplay scene was built.
struct Handover {
  bool reached = false;
  int mode = 0, level = 0, player = 0, session = 0;
};

// The menu scenes from their files; the gameplay scene stands in as an empty scene that records
// the hand-over, so this test does not depend on the level's content.
class MenuScenesSource final : public SceneSource {
 public:
  MenuScenesSource(const ComponentRegistry& registry, Handover& handover)
      : files_(registry, kAssets + "/scenes"), handover_(handover) {
    gameplay_.Register("GamePlay", [this](Scene&) {
      GameManager& game = GameManager::Instance();
      handover_ = {true, game.CurrentMode, game.CurrentLevel, game.CurrentPlayer, game.SessionStatus};
    });
  }
  std::unique_ptr<PreparedScene> Prepare(const std::string& name, std::string& error) override {
    return name == "GamePlay" ? gameplay_.Prepare(name, error) : files_.Prepare(name, error);
  }
  bool Instantiate(PreparedScene& prepared, Scene& into, std::string& error) override {
    return into.Name() == "GamePlay" ? gameplay_.Instantiate(prepared, into, error)
                                     : files_.Instantiate(prepared, into, error);
  }

 private:
  JsonSceneSource files_;
  CodeSceneSource gameplay_;
  Handover& handover_;
};

class MenuScenesTest : public FrontendTest {
 protected:
  MenuScenesTest() {
    Resources::SetRoot(kAssets + "/Resources");
    RegisterUIComponents(registry);
    RegisterAudioComponents(registry);
    RegisterRenderComponents(registry);
    RegisterStateComponents(registry);
    RegisterEngagementComponents(registry);
    RegisterFrontendComponents(registry);
    RegisterSceneBehaviourComponents(registry);  // the menus' click sounds and keyboard shortcuts
  }
  ~MenuScenesTest() override { engine.reset(); }

  ComponentRegistry registry;
};

class SceneFileTest : public MenuScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneFileTest, Validates) {
  EXPECT_EQ(ValidateSceneFile(registry, kAssets + "/scenes/" + GetParam() + ".json"), "");
}

INSTANTIATE_TEST_SUITE_P(Menus, SceneFileTest, ::testing::Values("MainMenu", "PlayerSelection", "LevelSelection"));

struct ScreenShape {
  const char* name;
  int width, height;
};

class MenuRunTest : public MenuScenesTest, public ::testing::WithParamInterface<ScreenShape> {};

// The same taps land on a desktop window and on a wide phone screen: the layout follows the anchors.
TEST_P(MenuRunTest, AnInputScriptPlaysFromTheMainMenuIntoTheLevel) {
  UseSave(1, 1, 3100);
  Quon_SaveLoad::SaveProgress();
  GameManager::ResetForTests();  // a new process: the menu loads the save file itself
  SaveData::Instance.reset();

  Handover handover;
  InstallHeadlessPresent(*engine, GetParam().width, GetParam().height);
  engine->Scenes().SetSource(std::make_shared<MenuScenesSource>(registry, handover));
  engine->Scenes().SetBuildList({"MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"});
  LoadNow("MainMenu");
  ASSERT_TRUE(AttachInputScript(*engine, kAssets + "/../tests/frontend/menu_to_gameplay.input", true));
  for (int frame = 0; frame < 60 * 20 && !engine->QuitRequested(); ++frame) engine->RunFrame();

  EXPECT_FALSE(log->Contains(LogLevel::Error, "")) << "no fault on the way";
  EXPECT_FALSE(log->Contains(LogLevel::Warning, "click")) << "every click landed on its button";
  ASSERT_TRUE(handover.reached);
  EXPECT_EQ(engine->Scenes().ActiveName(), "GamePlay");
  EXPECT_EQ(handover.mode, 1);
  EXPECT_EQ(handover.level, 1);
  EXPECT_EQ(handover.player, 1);
  EXPECT_EQ(handover.session, 1);
  EXPECT_EQ(SaveData::Instance->Coins, 100);
  ASSERT_GE(SaveData::Instance->Players.size(), 2u);
  EXPECT_EQ(SaveData::Instance->Players[1], (PlayerStats{"Hornet", false}));
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuRunTest,
                         ::testing::Values(ScreenShape{"Desktop", 1280, 720}, ScreenShape{"Phone", 2400, 1080},
                                           ScreenShape{"TallWindow", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airtime::testing
