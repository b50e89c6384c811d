/*
 * Tests of scene switching: plain loads by name and by index, an unknown scene, an asynchronous
 * load polled each frame, and objects kept across loads. The fixture's constructor registers
 * "First" and then "Second", and that order gives them the build indices 0 and 1 used below. A
 * switch takes effect as frames run, so the tests step the engine between asking for a scene and
 * checking which one is active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

class Keeper : public Component {};

// Polls an asynchronous load each frame, the way a loading bar does.
class LoadWatcher : public Component {
 public:
  AsyncOperationPtr operation;
  std::vector<float>* progress = nullptr;
  void Update() override {
    // Both fields are raw test wiring: progress must be set before operation, because a non-null
    // operation is the only thing checked here.
    if (operation) progress->push_back(operation->Progress());
  }
};

class SceneManagerTest : public testing::EngineTest {
 protected:
  SceneManagerTest() {
    AddScene("First", [](Scene& s) { s.CreateObject("FirstThing"); });
    AddScene("Second", [](Scene& s) {
      s.CreateObject("SecondThing");
      s.CreateObject("Another");
    });
  }
};

TEST_F(SceneManagerTest, LoadByNameAndIndexReplacesTheActiveScene) {
  LoadNow("First");
  EXPECT_EQ(engine->Scenes().ActiveName(), "First");
  EXPECT_EQ(engine->Scenes().ActiveBuildIndex(), 0);
  ASSERT_TRUE(engine->Scenes().LoadScene(1));
  EXPECT_NE(engine->Find("FirstThing"), nullptr) << "a plain load switches at the end of the frame";
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "Second");
  EXPECT_EQ(engine->Find("FirstThing"), nullptr);
  EXPECT_NE(engine->Find("SecondThing"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNamingIt) {
  LoadNow("First");
  EXPECT_FALSE(engine->Scenes().LoadScene("Nowhere"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "'Nowhere'"));
  // Only indices 0 and 1 exist. The frame run afterwards shows that a refused load leaves nothing
  // pending.
  EXPECT_FALSE(engine->Scenes().LoadScene(7));
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "First");
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressUpToOneAndSwitches) {
  LoadNow("First");
  GameObject* watcherObject = NewObject("Watcher");
  // The watcher's own scene is replaced by the load. Unless it is kept, it goes with that scene
  // and never records the final 1.0.
  engine->DontDestroyOnLoad(watcherObject);
  auto* watcher = watcherObject->AddComponent<LoadWatcher>();
  std::vector<float> progress;
  watcher->progress = &progress;
  watcher->operation = engine->Scenes().LoadSceneAsync("Second");
  ASSERT_TRUE(watcher->operation);
  // The limit of ten frames turns a load that never completes into a failure instead of a hang.
  for (int i = 0; i < 10 && engine->Scenes().ActiveName() != "Second"; ++i) engine->RunFrame();
  // One more frame lets the watcher's Update read the operation after the switch.
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "Second");
  EXPECT_TRUE(watcher->operation->IsDone());
  ASSERT_FALSE(progress.empty());
  EXPECT_LT(progress.front(), 1.0f) << "the load is seen in progress at least once";
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsWithTheirChildren) {
  LoadNow("First");
  GameObject* kept = NewObject("Kept");
  // Only the parent is handed to DontDestroyOnLoad, so the child has to survive through its
  // parent.
  ActiveScene().CreateObject("KeptChild", &kept->GetTransform());
  kept->AddComponent<Keeper>();
  engine->DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);
  LoadNow("Second");
  EXPECT_TRUE(keptRef);
  EXPECT_NE(engine->Find("KeptChild"), nullptr);
  EXPECT_NE(engine->FindObjectOfType<Keeper>(), nullptr);
  EXPECT_EQ(engine->Find("FirstThing"), nullptr);
}

}  // namespace
}  // namespace airtime
