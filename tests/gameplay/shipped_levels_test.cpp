// The shipped GamePlay scene's own level numbering: normal levels 1 to 8, mega-ramp levels 36 to 39,
// empty entries between them. A won level offers Next only where the scene holds a following level
// of its family, Next always starts a level, and a number the scene does not hold leads back to
// the menu. The first level's tutorial message steps out of sight under the level's panels.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_types.h"
#include "gameplay/quon_game_controller.h"
#include "packages/analytics/analytics_sdk.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/triangle_mesh.h"
#include "platform/present/headless/headless_present.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas_group.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "state/game_manager.h"
#include "tests/platform/physics/physics_test_support.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

class ShippedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDirectory::SetPath(dataDir.Path().string());
    Preferences::Reload();
    SaveData::Instance.reset();
    GameManager::ResetForTests();
    RegisterGameTypes(registry, AIRTIME_ASSET_DIR);
    engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    InstallHeadlessPresent(*engine);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
    engine->Scenes().SetBuildList({"MainMenu", "GamePlay"});
  }
  void TearDown() override {
    // The menu's analytics start-up owes the engine a completion; hand it over before the engine goes.
    AnalyticsSdk::WaitForDependencyChecks();
    engine->Dispatcher().Drain();
    engine.reset();
    SaveData::Instance.reset();
    GameManager::ResetForTests();
    DataDirectory::SetPath("");
    Preferences::Reload();
  }

  void Start(int level, int mode) {
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.CurrentMode = mode;
    game.SessionStatus = 1;
    ASSERT_TRUE(engine->Scenes().LoadSceneNow("GamePlay"));
    engine->RunFrame();
  }
  // Every objective reported, then frames until the level-end routine has frozen the game.
  void Win() {
    while (GameManager::Instance().Objectives > 0) GameManager::Instance().TaskComplete();
    for (int frame = 0; frame < 1200 && Time::TimeScale() > 0; ++frame) engine->RunFrame();
  }
  Quon_GameController* Controller() { return engine->FindObjectOfType<Quon_GameController>(); }
  bool Active(const std::string& path) {
    GameObject* object = engine->Scenes().ActiveScene().FindByPath(path);
    return object && object->ActiveInHierarchy();
  }

  TempDir dataDir;
  ScopedLogCapture log;
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
};

// Reads the whole scene file on every load, as loads did before they left out the other levels.
class WholeFile final : public SceneSource {
 public:
  explicit WholeFile(std::shared_ptr<JsonSceneSource> files) : files_(std::move(files)) {}
  std::unique_ptr<PreparedScene> Prepare(const std::string& name, std::string& error) override {
    return files_->Prepare(name, error);
  }
  bool Instantiate(PreparedScene& prepared, Scene& into, std::string& error) override {
    return files_->Instantiate(prepared, into, error);
  }

 private:
  std::shared_ptr<JsonSceneSource> files_;
};

TEST_F(ShippedLevels, ALevelStartedFromALoadThatLeftOutTheOtherCoursesIsTheSameAsFromTheWholeFile) {
  auto files = std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes");
  // What start-up left: every object by path with its active state and components, and the log.
  size_t built = 0;  // objects the load made, before the level's start-up destroyed any
  auto startState = [&](int level, int mode) {
    log->Clear();
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.CurrentMode = mode;
    game.SessionStatus = 1;
    EXPECT_TRUE(engine->Scenes().LoadSceneNow("GamePlay"));
    built = engine->Scenes().ActiveScene().Objects().size();
    engine->RunFrame();
    std::vector<std::string> state;
    for (const auto& object : engine->Scenes().ActiveScene().Objects()) {
      state.push_back(object->Path() + (object->ActiveSelf() ? " on " : " off ") +
                      std::to_string(object->Components().size()));
    }
    std::sort(state.begin(), state.end());
    for (const LogEntry& entry : log->Entries()) state.push_back(entry.text);
    return state;
  };
  Start(1, 1);  // the first start creates the save game; after it, runs log the same
  for (auto [level, mode] : {std::pair{1, 1}, {2, 1}, {20, 1}, {36, 2}, {43, 2}}) {
    SCOPED_TRACE("level " + std::to_string(level));
    engine->Scenes().SetSource(std::make_shared<WholeFile>(files));
    std::vector<std::string> whole = startState(level, mode);
    const size_t builtFromWhole = built;
    engine->Scenes().SetSource(files);
    std::vector<std::string> trimmed = startState(level, mode);
    EXPECT_LT(built * 3, builtFromWhole) << "the other 27 courses were never built";
    EXPECT_EQ(trimmed.size(), whole.size());
    auto [left, right] = std::mismatch(trimmed.begin(), trimmed.end(), whole.begin(), whole.end());
    EXPECT_TRUE(left == trimmed.end() && right == whole.end())
        << "first difference: \"" << (left == trimmed.end() ? "(end)" : *left) << "\" after the trimmed load, \""
        << (right == whole.end() ? "(end)" : *right) << "\" after the whole file";
    EXPECT_TRUE(Active((level < 10 ? "Course0" : "Course") + std::to_string(level)));
  }
}

TEST_F(ShippedLevels, NextGoesOnWithinEachFamilyAndTheLastLevelEndsOnTheFinalPanel) {
  struct Family {
    int mode, first, last;
  };
  for (const Family& family : {Family{1, 1, 20}, Family{2, 36, 43}}) {
    for (int level = family.first; level <= family.last; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      log->Clear();
      Start(level, family.mode);
      ASSERT_NE(Controller(), nullptr);
      Win();
      ASSERT_FLOAT_EQ(Time::TimeScale(), 0) << "the level-end routine ran to its end";
      const bool last = level == family.last;
      EXPECT_EQ(Controller()->IsLastLevel(), last);
      EXPECT_EQ(Active("Canvas/FinalComplete"), last);
      EXPECT_EQ(Active("Canvas/LevelComplete"), !last);

      // What goes on: the won panel's Next button; the final panel has none, so the command itself.
      Quon_GameController* before = Controller();
      if (last) {
        Controller()->NextLevel();
      } else {
        GameObject* next = engine->Scenes().ActiveScene().FindByPath("Canvas/LevelComplete/Next");
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->GetComponent<Button>()->Press());
      }
      engine->RunFrames(2);
      EXPECT_FALSE(log->Contains("does not exist"));
      if (last) {
        EXPECT_EQ(Controller(), before) << "no scene load";
        EXPECT_EQ(GameManager::Instance().CurrentLevel, level);
        EXPECT_TRUE(Active("Canvas/FinalComplete")) << "the player stays on the final panel";
      } else {
        ASSERT_NE(Controller(), nullptr);
        EXPECT_NE(Controller(), before);
        EXPECT_EQ(Controller()->currentLevel, level + 1);
        EXPECT_GT(GameManager::Instance().Objectives, 0) << "the next level started";
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
      }
    }
  }
}

TEST_F(ShippedLevels, ANumberTheSceneDoesNotHoldLeadsBackToTheMainMenu) {
  for (int level : {21, 35, 44}) {
    SCOPED_TRACE(level);
    log->Clear();
    Start(level, level > 35 ? 2 : 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Level " + std::to_string(level) +
                                                   " does not exist: this scene defines levels 1-20, 36-43; no level "
                                                   "started, back to MainMenu"));
    EXPECT_EQ(engine->Scenes().ActiveName(), "MainMenu");
  }
}

// The course Bullet holds as one object: a ray onto each road, ramp and bank of level 1 still names
// that piece, and a crate set down on one piece after another is told of each.
TEST_F(ShippedLevels, TheCourseIsOneBodyYetRaysAndContactsNameEachPiece) {
  Start(1, 1);
  PhysicsWorld& world = *PhysicsWorld::Of(*engine);
  EXPECT_LT(world.BulletObjectCount(), world.BodyCount());
  std::vector<GameObject*> pieces;
  GameObject* course = engine->Scenes().ActiveScene().FindByPath("Course01");
  ASSERT_NE(course, nullptr);
  for (Transform* child : course->GetTransform().Children())
    if (auto* mesh = child->Owner().GetComponent<MeshCollider>(); mesh && !mesh->IsTrigger())
      pieces.push_back(&child->Owner());
  ASSERT_GE(pieces.size(), 10u);
  // A little above the middle of each piece's driving surface: the upward-facing triangle nearest
  // the middle of its points (its ends meet the next piece's).
  auto above = [](GameObject& piece) {
    const TriangleMesh& mesh = piece.GetComponent<MeshCollider>()->Mesh();
    const Transform& t = piece.GetTransform();
    Vector3 middle{0, 0, 0};
    for (const Vector3& v : mesh.vertices) middle += t.TransformPoint(v);
    middle /= static_cast<float>(mesh.vertices.size());
    Vector3 best{0, 0, 0};
    float bestDistance = 1e30f;
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
      Vector3 p[3];
      for (size_t k = 0; k < 3; ++k) p[k] = t.TransformPoint(mesh.vertices[static_cast<size_t>(mesh.triangles[i + k])]);
      const Vector3 up = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
      const Vector3 centre = (p[0] + p[1] + p[2]) / 3.0f;
      const float distance = glm::length(Vector3{centre.x - middle.x, 0, centre.z - middle.z});
      if (std::abs(up.y) > 0.7f && distance < bestDistance) bestDistance = distance, best = centre;
    }
    return best + Vector3{0, 0.5f, 0};
  };
  for (GameObject* piece : pieces) {
    SCOPED_TRACE(piece->Name());
    auto hit = world.Raycast(above(*piece), {0, -1, 0}, 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, piece);
    EXPECT_EQ(hit->collider, piece->GetComponent<MeshCollider>());
  }

  GameObject* crate = engine->Scenes().ActiveScene().CreateObject("Crate");
  crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  crate->AddComponent<Rigidbody>()->SetMass(5);
  auto* told = crate->AddComponent<ContactLog>();
  std::vector<std::string> expected;
  for (size_t i : {size_t{0}, size_t{2}, size_t{0}}) {
    crate->GetTransform().SetPosition(above(*pieces[i]) + Vector3{0, -0.2f, 0});  // just clear of it
    crate->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    for (int frame = 0; frame < 30; ++frame) engine->RunFrame();
    expected.push_back(pieces[i]->Name());
  }
  EXPECT_EQ(told->others, expected);
}

// The message would show through the panel (drawn over it at 80 % opacity) and lie across its
// buttons: while any panel is up it is not drawn and takes no touches, and it is back once none is.
TEST_F(ShippedLevels, TheTutorialMessageIsHiddenWhileAPanelIsUp) {
  Start(1, 1);
  GameObject* message = engine->Scenes().ActiveScene().FindByPath("Canvas/Tutorial/MsgPanel");
  ASSERT_NE(message, nullptr);
  for (int frame = 0; frame < 600 && !message->ActiveInHierarchy(); ++frame) engine->RunFrame();
  ASSERT_TRUE(message->ActiveInHierarchy()) << "level 1 shows its first tip";
  EXPECT_FLOAT_EQ(CanvasGroup::Effective(*message).alpha, 1);
  for (const char* name : {"Canvas/PauseMenu", "Canvas/GameExit", "Canvas/HelpScreen", "Canvas/LevelFailed"}) {
    SCOPED_TRACE(name);
    GameObject* panel = engine->Scenes().ActiveScene().FindByPath(name);
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    engine->RunFrame();
    const CanvasGroup::Combined covered = CanvasGroup::Effective(*message);
    EXPECT_FLOAT_EQ(covered.alpha, 0);
    EXPECT_FALSE(covered.blocksRaycasts);
    panel->SetActive(false);
    engine->RunFrame();
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(*message).alpha, 1);
    EXPECT_TRUE(CanvasGroup::Effective(*message).blocksRaycasts);
  }
}

}  // namespace
}  // namespace airtime::testing
