/*
 * Plays the component that tweens an object's position and checks where the object is after a
 * counted number of frames. At 60 frames a second a duration of 1 takes 60 frames, so halves and
 * ends fall on exact frames. Playback begins by itself, through Play or through Restart, and the
 * settings come from code or from a JSON scene.
 */
#include "packages/tweening/tween_animation.h"

#include <gtest/gtest.h>

#include "packages/tweening/register_tweening_components.h"
#include "platform/scene/json_scene_source.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

class TweenAnimationTest : public testing::EngineTest {
 protected:
  TweenAnimationTest() {
    AddScene("Course", [](Scene&) {});
    LoadNow("Course");
  }
  // The end value is relative, so a gate at (0, 1, 0) travels to (10, 1, 0). The fields are set
  // after the component is added but before a frame runs, in time for its Start.
  TweenAnimation* Make(bool autoPlay) {
    GameObject* gate = NewObject("Gate");
    gate->GetTransform().SetLocalPosition({0, 1, 0});
    auto* animation = gate->AddComponent<TweenAnimation>();
    animation->endValue = {10, 0, 0};
    animation->relative = true;
    animation->duration = 1;
    animation->autoPlay = autoPlay;
    return animation;
  }
  float X(TweenAnimation* a) const { return a->GetTransform().LocalPosition().x; }
};

TEST_F(TweenAnimationTest, RestartGoesBackToTheBeginning) {
  TweenAnimation* gate = Make(true);
  engine->RunFrames(31);  // Start in the first frame, then 30 frames of movement
  EXPECT_NEAR(X(gate), 5, 1e-3f);
  EXPECT_TRUE(gate->IsPlaying());

  gate->Restart();
  // Restart puts the object back within the call, before another frame runs.
  EXPECT_EQ(gate->GetTransform().LocalPosition(), Vector3(0, 1, 0));
  // 30 frames are enough this time, against 31 above, because Start has already run.
  engine->RunFrames(30);
  EXPECT_NEAR(X(gate), 5, 1e-3f);
  engine->RunFrames(30);
  EXPECT_EQ(gate->GetTransform().LocalPosition(), Vector3(10, 1, 0));
  EXPECT_FALSE(gate->IsPlaying());

  gate->Restart();  // after the end as well
  engine->RunFrames(60);
  EXPECT_EQ(X(gate), 10);
}

TEST_F(TweenAnimationTest, WaitsForPlayWhenNotAutoPlayingAndYoyos) {
  TweenAnimation* gate = Make(false);
  // With yoyo, two loops are one trip out and one back: x is 10 after 60 frames, 5 after 90 and 0
  // after 120, where playback stops.
  gate->loops = 2;
  gate->yoyo = true;
  engine->RunFrames(10);
  EXPECT_EQ(X(gate), 0);
  gate->Play();
  engine->RunFrames(60);
  EXPECT_EQ(X(gate), 10);
  engine->RunFrames(30);
  EXPECT_NEAR(X(gate), 5, 1e-3f);
  engine->RunFrames(30);
  EXPECT_EQ(X(gate), 0);
  EXPECT_FALSE(gate->IsPlaying());
}

TEST_F(TweenAnimationTest, DestroyedObjectStopsItsAnimation) {
  TweenAnimation* gate = Make(true);
  engine->RunFrames(10);
  Destroy(&gate->GetGameObject());
  engine->RunFrames(100);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenAnimationTest, ConfiguredFromASceneFile) {
  ComponentRegistry registry;
  // The registry has to know the component before the scene loads, since the JSON names it only by
  // its type string.
  RegisterTweeningComponents(registry);
  testing::TempDir scenes;
  testing::WriteFile(scenes.File("Ramp.json"), R"({"objects": [{"name": "Lift",
    "transform": {"position": [0, 2, 0]},
    "components": [{"type": "TweenAnimation", "fields": {
      "animationType": "Move", "endValue": [0, 6, 0], "duration": 0.5, "ease": "OutBounce",
      "loops": -1, "yoyo": true, "autoPlay": false}}]}]})");
  engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, scenes.Path().string()));
  engine->Scenes().SetBuildList({"Ramp"});
  LoadNow("Ramp");

  auto* lift = ActiveScene().FindByPath("Lift")->GetComponent<TweenAnimation>();
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->ease, Ease::OutBounce);
  EXPECT_EQ(lift->loops, -1);
  EXPECT_FALSE(lift->autoPlay);
  // Nothing moves until this call, as autoPlay is off. The fields do not set relative, so y runs
  // from 2 to 6, not to 8, in 30 frames. The endless yoyo is then on its way back 15 frames later
  // and still playing.
  lift->Restart();
  engine->RunFrames(30);
  EXPECT_EQ(lift->GetTransform().LocalPosition().y, 6);
  engine->RunFrames(15);
  EXPECT_LT(lift->GetTransform().LocalPosition().y, 6);
  EXPECT_TRUE(lift->IsPlaying());
}

}  // namespace
}  // namespace airtime
