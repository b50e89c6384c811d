/*
 * Feeds raw touch, key and controller events and checks the state that game code then reads.
 * Events wait until the next frame, and RunFrame turns them into one consistent state, so each
 * check follows a frame. Edges such as "pressed" last a single frame. A press and release that
 * arrive together are spread over two frames, so neither is lost.
 */
#include "platform/present/input/input.h"

#include <vector>

#include "tests/platform/present/present_fixture.h"

namespace airtime::testing {
namespace {

using InputTest = PresentTest;

TEST_F(InputTest, TouchGoesThroughItsPhasesWithMovementSinceTheLastFrame) {
  // One frame: the events fed before it and what must be seen after it.
  struct Step {
    std::vector<std::pair<int, Vector2>> moves;  // kind 0 down, 1 move, 2 up, 3 cancel
    int count;
    TouchPhase phase;
    Vector2 delta;
  };
  // Moves within one frame are merged: from (100, 100) through (110, 100) to (130, 95) is one
  // delta of (30, -5). A move to the same point counts as stationary. Where the count is 0, the
  // phase and delta are fillers and are not checked.
  const Step steps[] = {
      {{{0, {100, 100}}}, 1, TouchPhase::Began, {0, 0}},
      {{}, 1, TouchPhase::Stationary, {0, 0}},
      {{{1, {110, 100}}, {1, {130, 95}}}, 1, TouchPhase::Moved, {30, -5}},
      {{{1, {130, 95}}}, 1, TouchPhase::Stationary, {0, 0}},
      {{{2, {140, 95}}}, 1, TouchPhase::Ended, {10, 0}},
      {{}, 0, TouchPhase::Began, {0, 0}},
      // Down and up fed at once: seen as down in one frame and up in the next.
      {{{0, {5, 5}}, {2, {5, 5}}}, 1, TouchPhase::Began, {0, 0}},
      {{}, 1, TouchPhase::Ended, {0, 0}},
      {{{0, {7, 7}}}, 1, TouchPhase::Began, {0, 0}},
      {{{3, {0, 0}}}, 1, TouchPhase::Canceled, {0, 0}},
      {{}, 0, TouchPhase::Began, {0, 0}},
  };
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    for (auto [kind, point] : step.moves) {
      if (kind == 0) In().FeedTouchDown(3, point);
      if (kind == 1) In().FeedTouchMove(3, point);
      if (kind == 2) In().FeedTouchUp(3, point);
      if (kind == 3) In().FeedTouchCancel(3);
    }
    engine->RunFrame();
    // Must stop the test on a mismatch, because the touch at index 0 is read next.
    ASSERT_EQ(Input::TouchCount(), step.count);
    if (step.count == 0) continue;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, step.phase);
    EXPECT_EQ(t.deltaPosition, step.delta);
  }
}

TEST_F(InputTest, KeysHaveHeldPressedAndReleasedEdges) {
  In().FeedKey(Key::Escape, true);
  engine->RunFrame();
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  // The back action is driven by the Escape key.
  EXPECT_TRUE(Input::BackPressed());
  engine->RunFrame();
  EXPECT_TRUE(Input::BackHeld());
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  In().FeedKey(Key::Escape, false);
  engine->RunFrame();
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));

  // A tap of a key within one frame is still held for a frame.
  In().FeedKey(Key::Space, true);
  In().FeedKey(Key::Space, false);
  // The release is held back to the next frame, which is the one that reports GetKeyUp.
  engine->RunFrame();
  EXPECT_TRUE(Input::GetKey(Key::Space));
  engine->RunFrame();
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));

  // Names are matched without regard to case, and an unknown name gives no value instead of a
  // default key.
  EXPECT_EQ(KeyFromName("uparrow"), Key::UpArrow);
  EXPECT_STREQ(KeyName(Key::Alpha3), "Alpha3");
  EXPECT_FALSE(KeyFromName("Spaec").has_value());
}

TEST_F(InputTest, ControllerSticksHaveARadialDeadZone) {
  In().FeedControllerConnected(0, true);
  // The dead zone applies to the length of the stick's two axes together: sqrt(0.01 + 0.01) is
  // about 0.141.
  In().FeedControllerAxis(0, ControllerAxis::LeftX, 0.1f);
  In().FeedControllerAxis(0, ControllerAxis::LeftY, 0.1f);
  In().FeedControllerAxis(0, ControllerAxis::TriggerRight, 1.0f);
  In().FeedControllerButton(0, ControllerButton::A, true);
  engine->RunFrame();
  EXPECT_EQ(Input::GetAxis(ControllerAxis::LeftX), 0.0f);  // |(0.1, 0.1)| is inside 0.15
  EXPECT_FLOAT_EQ(Input::GetAxis(ControllerAxis::TriggerRight), 1.0f);
  EXPECT_TRUE(Input::GetButtonDown(ControllerButton::A));

  In().FeedControllerAxis(0, ControllerAxis::LeftX, 1.0f);
  // Y is centred again, so the values below depend on X alone.
  In().FeedControllerAxis(0, ControllerAxis::LeftY, 0.0f);
  engine->RunFrame();
  EXPECT_FLOAT_EQ(Input::GetAxis(ControllerAxis::LeftX), 1.0f);
  // The range outside the dead zone is stretched to 0..1: (0.575 - 0.15) / (1 - 0.15) = 0.5. The
  // value therefore rises from 0 at the edge without a jump.
  In().FeedControllerAxis(0, ControllerAxis::LeftX, 0.575f);  // halfway between 0.15 and 1
  engine->RunFrame();
  EXPECT_NEAR(Input::GetAxis(ControllerAxis::LeftX), 0.5f, 1e-5);

  // Focus lost: everything is let go.
  In().FeedTouchDown(1, {1, 1});
  engine->RunFrame();
  // Buttons and axes drop to rest at once, but the touch stays for one more frame as Canceled, so
  // code following that finger learns that it ended.
  In().FeedReleaseAll();
  engine->RunFrame();
  EXPECT_FALSE(Input::GetButton(ControllerButton::A));
  EXPECT_EQ(Input::GetAxis(ControllerAxis::LeftX), 0.0f);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, AnOutOfRangeTouchIsLoggedAndEmpty) {
  engine->RunFrame();
  // No touch exists, so index 2 gives a default Touch and a warning.
  Touch t = Input::GetTouch(2);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Input.GetTouch: index 2 out of range (0 touches)"));
}

}  // namespace
}  // namespace airtime::testing
