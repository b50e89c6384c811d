/*
 * Starts tweens through static functions, sets their options on the returned handle and lets the
 * engine's frames advance them. A shared counter, raised by the completion callbacks, shows
 * whether and how often a tween finished. Durations are chosen as whole numbers of frames at 60 a
 * second, so that the frame on which a tween ends can be checked. One last test uses no fixture,
 * to start a tween with no engine running.
 */
#include "packages/tweening/tween.h"

#include <gtest/gtest.h>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

// Stands in for the UI image: the fill tween only needs these two operations.
class FillBar final : public Component {
 public:
  float FillAmount() const { return fill; }
  void SetFillAmount(float amount) { fill = amount; }
  float fill = 0;
};

class TweenTest : public testing::EngineTest {
 protected:
  TweenTest() {
    AddScene("Level", [](Scene&) {});
    LoadNow("Level");
    object = NewObject("Panel");
  }
  float ScaleX() const { return object->GetTransform().LocalScale().x; }

  GameObject* object = nullptr;
  int completed = 0;
};

class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<Ease> {};

// 60 frames a second: a 0.5 s tween takes 30 frames and follows its curve frame by frame.
TEST_P(TweenEaseTest, FollowsTheCurveAndEndsOnTime) {
  // Starting from zero keeps the expected value free of an offset: with InQuad, frame 15 of 30
  // gives 2 * 0.25 = 0.5.
  object->GetTransform().SetLocalScale({0, 0, 0});
  Tween::Scale(object->GetTransform(), 2, 0.5f).SetEase(GetParam()).SetOnComplete([this] { ++completed; });
  for (int frame = 1; frame < 30; ++frame) {
    engine->RunFrame();
    ASSERT_NEAR(ScaleX(), 2 * EvaluateEase(GetParam(), frame / 30.0f), 1e-4f) << "frame " << frame;
    ASSERT_EQ(completed, 0) << "frame " << frame;
  }
  // The 30th frame stands outside the loop because it must land on the end value exactly and fire
  // the callback.
  engine->RunFrame();
  EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(completed, 1);
  engine->RunFrames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Eases, TweenEaseTest,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                                           Ease::OutBounce));

TEST_F(TweenTest, FillAmountStartsFromTheCurrentFill) {
  auto* bar = object->AddComponent<FillBar>();
  bar->fill = 0.5f;
  Tween::FillAmount(*bar, 1, 0.1f).SetOnComplete([this] { ++completed; });
  // Three of six frames: 0.5 + (1 - 0.5) * 0.5 = 0.75. A tween that started from 0 would be at
  // 0.5.
  engine->RunFrames(3);
  EXPECT_NEAR(bar->fill, 0.75f, 1e-5f);
  engine->RunFrames(3);
  EXPECT_EQ(bar->fill, 1.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensOnly) {
  auto* bar = object->AddComponent<FillBar>();
  Tween::Scale(object->GetTransform(), 0, 0.5f).SetOnComplete([this] { ++completed; });
  Tween::FillAmount(*bar, 1, 0.5f).SetIgnoreTimeScale();
  engine->RunFrames(15);
  Time::SetTimeScale(0);
  // The scale tween is held halfway, while the fill tween ignores the time scale and has long
  // passed its 30 frames.
  engine->RunFrames(120);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-4f);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(bar->fill, 1.0f);

  Time::SetTimeScale(1);
  // The held tween needs just its remaining 15 frames; the time spent frozen is neither counted
  // nor made up.
  engine->RunFrames(15);
  EXPECT_EQ(ScaleX(), 0.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenWithoutCallback) {
  auto* bar = NewObject("Star")->AddComponent<FillBar>();
  Tween::Scale(object->GetTransform(), 3, 0.2f).SetOnComplete([this] { ++completed; });
  Tween::FillAmount(*bar, 1, 0.2f).SetOnComplete([this] { ++completed; });
  // 5 of 12 frames, so both tweens are still running when their targets go: one aims at a
  // transform, the other at a component. The 60 frames afterwards would have completed either.
  engine->RunFrames(5);
  Destroy(object);
  Destroy(&bar->GetGameObject());
  engine->RunFrames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletionCanChainTheNextTween) {
  // The opening of a dialog: snap to 0, then pop in with a bounce.
  Transform& panel = object->GetTransform();
  // 0.01 s is shorter than a frame, so the first tween ends in the first frame and its callback
  // starts the second. That one takes 15 frames counted from the next frame: not done after 14,
  // done after one more.
  Tween::Scale(panel, 0, 0.01f).SetOnComplete([this, &panel] {
    Tween::Scale(panel, 1, 0.25f).SetEase(Ease::OutBounce).SetOnComplete([this] { ++completed; });
  });
  engine->RunFrame();
  EXPECT_EQ(ScaleX(), 0.0f);
  engine->RunFrames(14);
  EXPECT_LT(ScaleX(), 1.0f);
  EXPECT_EQ(completed, 0);
  engine->RunFrame();
  EXPECT_EQ(ScaleX(), 1.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CancelAndDelay) {
  // The delay takes six frames and the tween six more, so nine frames leave it halfway from 1 to
  // 0.
  TweenHandle handle = Tween::Scale(object->GetTransform(), 0, 0.1f).SetDelay(0.1f);
  engine->RunFrames(6);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f) << "still in its delay";
  engine->RunFrames(3);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-4f);
  EXPECT_TRUE(Tween::IsTweening(object->GetTransform()));
  // Returns how many tweens were cancelled. The scale stays where it was instead of jumping to
  // either end.
  EXPECT_EQ(Tween::Cancel(object->GetTransform()), 1);
  EXPECT_FALSE(handle.IsActive());
  engine->RunFrames(10);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-4f);
}

// A plain TEST, so no fixture creates an engine. Starting a tween must then give back an inactive
// handle and log an error.
TEST(TweenWithoutEngineTest, IsIgnoredWithAnError) {
  ScopedLogCapture log;
  Object target;
  TweenHandle handle = Tween::Value(target, 0, 1, 1, [](float) {});
  EXPECT_FALSE(handle.IsActive());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "A tween was started while no engine is running; it is ignored"));
}

}  // namespace
}  // namespace airtime
