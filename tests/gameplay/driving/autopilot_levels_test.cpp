// Every level of the GamePlay scene is won by the autopilot from a fresh save within its clock.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/game_types.h"
#include "gameplay/driving/autopilot.h"
#include "gameplay/quon_game_controller.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/data_directory.h"
#include "state/game_manager.h"
#include "tests/gameplay/driving/shipped_levels.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

constexpr double kUntimedLimit = 240;  // seconds an untimed level may take

// Formats the clock with padded seconds: 1 minute and 5 seconds give "1:05".
std::string ClockText(const Level_Data& data) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(data.Minutes), static_cast<int>(data.Seconds));
  return text;
}

class AutopilotLevels : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // The save data and game manager are static and outlive a test, so each level gets an empty
    // directory and both are reset; otherwise progress from the level before would carry over.
    DataDirectory::SetPath(dataDir.Path().string());
    SaveData::Instance.reset();
    GameManager::ResetForTests();
    RegisterGameTypes(registry, AIRTIME_ASSET_DIR);
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
    engine->Scenes().SetBuildList({"GamePlay"});
  }
  // The engine goes first, while the registry its scene source was given and the data directory
  // still exist.
  void TearDown() override { engine.reset(); }

  testing::TempDir dataDir;
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
};

TEST_P(AutopilotLevels, WinsWithinTheClock) {
  const int level = GetParam();
  GameManager& game = GameManager::Instance();
  game.CurrentLevel = level;
  // Levels up to 35 run in mode 1, those from 36 on in mode 2. These fields are set before the
  // scene loads, so its objects find the chosen level when they start.
  game.CurrentMode = level >= 36 ? 2 : 1;
  game.SessionStatus = 1;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow("GamePlay"));
  Autopilot* pilot = Autopilot::Install(*engine);
  engine->RunFrame();
  auto* controller = engine->FindObjectOfType<Quon_GameController>();
  ASSERT_NE(controller, nullptr);
  // Levels count from 1 and the list from 0, so level 1 reads entry 0; this check keeps the index
  // below in range.
  ASSERT_GE(static_cast<int>(controller->Levels.size()), level);
  const Level_Data& data = controller->Levels[level - 1];
  // The level is lost on the tick that reaches 0, one second before the configured time.
  const double limit = data.isTimeBased ? data.Minutes * 60 + data.Seconds - 1 : kUntimedLimit;

  // Runs a second past the limit so that a loss can still show in GameStatus: a 1:30 clock gives a
  // limit of 89 and a loop up to 90. Zero objectives end the run only after the first second, so a
  // 0 read at the very start is not taken for a win.
  while (pilot->LevelSeconds() < limit + 1 && game.GameStatus != "Loose" &&
         !(game.Objectives == 0 && pilot->LevelSeconds() > 1))
    engine->RunFrame();
  const double took = pilot->LevelSeconds();
  std::printf("level %d: %s in %.1f s (clock %s)\n", level, game.Objectives == 0 ? "won" : "not won", took,
              data.isTimeBased ? ClockText(data).c_str() : "none");
  EXPECT_NE(game.GameStatus, "Loose");
  EXPECT_EQ(game.Objectives, 0) << "objectives left; the car reached route point " << pilot->Driver().Progress();
  // Needed besides the objectives check, because the loop's extra second would let a finish at
  // 89.5 s through on a limit of 89.
  EXPECT_LT(took, limit);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutopilotLevels, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace airtime
