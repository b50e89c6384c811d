// The ghost on the shipped level 1: the autopilot's win is recorded, kept as the best run, and in
// the next run the ghost car follows it within 1 cm and 0.5 degrees at every sample, wheels too;
// the records count both tries and wins and the replay of a run shows the recording itself.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/game_types.h"
#include "gameplay/driving/autopilot.h"
#include "gameplay/records/ghost_car.h"
#include "gameplay/records/level_records.h"
#include "gameplay/records/medals.h"
#include "gameplay/records/run_recorder.h"
#include "gameplay/records/run_replay.h"
#include "packages/vehicle/vehicle_controller.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/ui/text.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

constexpr int kLevel = 1;
constexpr double kLimit = 120;  // game seconds the autopilot may take

float AngleBetween(const Quaternion& a, const Quaternion& b) {
  float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return 2.0f * std::acos(dot) * kRadToDeg;
}

class GhostReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDirectory::SetPath(dataDir.Path().string());
    SaveData::Instance.reset();
    LevelRecords::Forget();
    RegisterGameTypes(registry, AIRTIME_ASSET_DIR);
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
    engine->Scenes().SetBuildList({"GamePlay"});
    Autopilot::Install(*engine);
  }
  void TearDown() override {
    engine.reset();
    LevelRecords::Forget();
    DataDirectory::SetPath("");
  }

  void StartLevel() {
    GameManager::ResetForTests();
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = kLevel;
    game.CurrentMode = 1;
    game.SessionStatus = 1;
    ASSERT_TRUE(engine->Scenes().LoadSceneNow("GamePlay"));
    engine->RunFrame();
    ASSERT_NE(RunRecorder::Running(), nullptr);
  }

  // Runs frames until the run has ended; `each` is called after every frame.
  template <typename F>
  void DriveToTheEnd(F each) {
    while (!RunRecorder::Running()->Finished() && RunRecorder::Running()->RunSeconds() < kLimit) {
      engine->RunFrame();
      each();
    }
    ASSERT_TRUE(RunRecorder::Running()->Won()) << "the autopilot did not win level " << kLevel;
  }

  testing::TempDir dataDir;
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
};

TEST_F(GhostReplay, NextRunsGhostFollowsTheBestRunAtEverySample) {
  StartLevel();
  DriveToTheEnd([] {});
  const GhostRecording recorded = RunRecorder::Running()->Recording();
  const float firstTime = RunRecorder::Running()->RunTime();
  ASSERT_GT(recorded.SampleCount(), 100u);
  LevelRecord record = LevelRecords::Current().Get(1, kLevel);
  EXPECT_EQ(record.tries, 1);
  EXPECT_EQ(record.wins, 1);
  EXPECT_FLOAT_EQ(record.bestTime, firstTime);
  EXPECT_GT(record.medal, 0) << "the developer's pace earns a medal";
  // The win panel: the time, the best (this one) and the medal it earned.
  const RunRecorder& run = *RunRecorder::Running();
  ASSERT_NE(run.MedalsOfLevel(), nullptr) << "the course tool gives every level medal times";
  const std::string panel = run.resultText->text;
  const std::string time = RaceTime(firstTime);
  EXPECT_EQ(panel.rfind("TIME " + time + "    BEST " + time + " (NEW)", 0), 0u) << panel;
  EXPECT_NE(panel.find(MedalName(MedalFor(firstTime, *run.MedalsOfLevel()))), std::string::npos) << panel;

  StartLevel();
  auto* ghosts = engine->FindObjectOfType<GhostCar>();
  ASSERT_NE(ghosts, nullptr);
  float worstMetres = 0, worstDegrees = 0, worstWheelDegrees = 0;
  float overlappingAlpha = 0;  // the most opaque the ghost was while on top of the car
  size_t compared = 0;
  const MeshRenderer* ghostLook = ghosts->ghosts[0]->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(ghostLook, nullptr);
  DriveToTheEnd([&] {
    ASSERT_TRUE(ghosts->Playing());
    ASSERT_FALSE(ghosts->FromDeveloper()) << "the player's own best run comes first";
    const Vector3 car = VehicleController::ActivePlayer()->GetTransform().Position();
    if (glm::distance(car, ghosts->ghosts[0]->GetTransform().Position()) < 1.0f)
      overlappingAlpha = std::max(overlappingAlpha, ghosts->ShownAlpha());
    ASSERT_FLOAT_EQ(ghostLook->material.GetColor().a, ghosts->ShownAlpha());
    const double at = RunRecorder::Running()->RunSeconds() * GhostRecording::kSampleRate;
    const double n = std::round(at);
    if (std::abs(at - n) > 1e-3 || n >= static_cast<double>(recorded.SampleCount())) return;
    const GhostPose& want = recorded.Sample(static_cast<size_t>(n));
    const Transform& ghost = ghosts->ghosts[0]->GetTransform();
    worstMetres = std::max(worstMetres, glm::distance(ghost.Position(), want.position));
    worstDegrees = std::max(worstDegrees, AngleBetween(ghost.Rotation(), want.rotation));
    for (size_t w = 0; w < want.wheels.size(); ++w) {
      const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
      const Transform* wheel = ghost.Find(names[w]);
      ASSERT_NE(wheel, nullptr);
      Quaternion expected =
          AngleAxis(want.wheels[w].steerDegrees, Vectors::Up) * AngleAxis(want.wheels[w].spinDegrees, Vectors::Right);
      worstWheelDegrees = std::max(worstWheelDegrees, AngleBetween(wheel->LocalRotation(), expected));
    }
    ++compared;
  });
  std::printf("%zu samples compared: worst %.5f m, %.4f deg, wheels %.4f deg\n", compared, worstMetres, worstDegrees,
              worstWheelDegrees);
  // Every sample of the recorded run up to where the second run ended.
  EXPECT_GE(compared + 2,
            std::min<size_t>(recorded.SampleCount(), static_cast<size_t>(RunRecorder::Running()->RunSeconds() * 20)));
  EXPECT_LT(worstMetres, 0.01f);
  EXPECT_LT(worstDegrees, 0.5f);
  EXPECT_LT(worstWheelDegrees, 0.5f);
  // Driven on the same line, the ghost sat on the car all run: faded to a trace, not hiding it.
  EXPECT_GT(overlappingAlpha, 0.0f);
  EXPECT_LE(overlappingAlpha, ghosts->alpha * 0.2f);
  record = LevelRecords::Current().Get(1, kLevel);
  EXPECT_EQ(record.tries, 2);
  EXPECT_EQ(record.wins, 2);

  // The replay shows this run's own recording: at each sample its car stands where the run's was.
  const GhostRecording second = RunRecorder::Running()->Recording();
  auto* replay = engine->FindObjectOfType<RunReplay>();
  ASSERT_NE(replay, nullptr);
  replay->Play();
  ASSERT_TRUE(replay->Running());
  EXPECT_FLOAT_EQ(ghostLook->material.GetColor().a, 1.0f) << "the replay's car is solid";
  for (size_t i = 0; i < second.SampleCount(); i += 37) {
    replay->Seek(static_cast<double>(i) / GhostRecording::kSampleRate);
    const Transform& car = ghosts->ghosts[0]->GetTransform();
    ASSERT_LT(glm::distance(car.Position(), second.Sample(i).position), 0.01f) << "sample " << i;
  }
  // It runs on the real clock, so it plays after the level has stopped game time: paused it stands,
  // at 2x it moves twice the real time that passed.
  Time::SetTimeScale(0);
  replay->Seek(5);
  replay->TogglePause();
  for (int i = 0; i < 10; ++i) engine->RunFrame();
  EXPECT_DOUBLE_EQ(replay->At(), 5.0);
  replay->TogglePause();
  for (int i = 0; i < 4; ++i) replay->Faster();
  EXPECT_FLOAT_EQ(replay->Speed(), 2.0f);
  double real = 0;
  for (int i = 0; i < 30; ++i) {
    engine->RunFrame();
    real += Time::UnscaledDeltaTime();
  }
  ASSERT_GT(real, 0.1) << "the real clock moves in a headless run too";
  EXPECT_NEAR(replay->At(), 5.0 + 2 * real, 1e-6);
  for (int i = 0; i < 4; ++i) replay->Slower();
  EXPECT_FLOAT_EQ(replay->Speed(), 0.25f);
  replay->Exit();
  EXPECT_FALSE(ghosts->ghosts[0]->ActiveSelf());
}

TEST_F(GhostReplay, SwitchedOffInTheSettingsNoGhostIsShown) {
  Preferences::SetInt(GhostCar::kPreference, 0);
  StartLevel();
  engine->RunFrame();
  auto* ghosts = engine->FindObjectOfType<GhostCar>();
  ASSERT_NE(ghosts, nullptr);
  EXPECT_FALSE(ghosts->Playing());
  for (const auto& g : ghosts->ghosts) EXPECT_FALSE(g->ActiveSelf());
  Preferences::SetInt(GhostCar::kPreference, 1);
  StartLevel();
  engine->RunFrame();
  ghosts = engine->FindObjectOfType<GhostCar>();
  EXPECT_TRUE(ghosts->Playing());
  EXPECT_TRUE(ghosts->FromDeveloper()) << "with no run of the player's own, the shipped developer run";
}

}  // namespace
}  // namespace airtime
