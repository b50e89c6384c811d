#include "packages/tweening/tween_animation.h"

#include <gtest/gtest.h>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

class TweenAnimationTest : public testing::EngineTest {
 protected:
  TweenAnimationTest() {
    AddScene("Course", [](Scene&) {});
    LoadNow("Course");
  }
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
  EXPECT_EQ(gate->GetTransform().LocalPosition(), Vector3(0, 1, 0));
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

}  // namespace
}  // namespace airtime
