/*
 * Tests of the engine's clocks and of what hangs on them: named delayed and repeating calls,
 * routine waits, fixed steps and the time scale, followed by a separate test of the random range.
 * The timing tests start calls on a bare component, run the engine for a span of simulated time
 * and count what fired. Their spans are chosen to end between due times, so that rounding in the
 * summed frame times does not change a count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/random.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

class Caller : public Component {};

using TimingTest = testing::EngineTest;

TEST_F(TimingTest, RepeatingCallFiresOnWholeSecondsWithoutDrift) {
  Caller* c = NewObject()->AddComponent<Caller>();
  std::vector<double> firedAt;
  c->InvokeRepeating("GameTimer", 0, 1, [&] { firedAt.push_back(Time::GameTime()); });
  // Ending at 600.5 leaves half a second on either side, after the call due at 600 and before the
  // one due at 601.
  engine->RunFor(600.0 + 0.5);
  ASSERT_EQ(firedAt.size(), 601u);  // 0, 1, ..., 600
  for (size_t k = 0; k < firedAt.size(); ++k) {
    // Each call lands in the first frame at or after k seconds: never a frame late, never early.
    EXPECT_GE(firedAt[k] + 1e-6, static_cast<double>(k)) << k;
    EXPECT_LT(firedAt[k], static_cast<double>(k) + Time::FixedDeltaTime() + 1e-6) << k;
  }
}

TEST_F(TimingTest, CancelByNameAndCancelAll) {
  Caller* c = NewObject()->AddComponent<Caller>();
  int a = 0, b = 0;
  c->InvokeRepeating("A", 0.5f, 0.5f, [&] { ++a; });
  c->Invoke("B", 0.2f, [&] { ++b; });
  EXPECT_TRUE(c->IsInvoking("A"));
  // A is due at 0.5 and 1.0 and B at 0.2, so 1.01 seconds hold two calls of A and one of B.
  engine->RunFor(1.01);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(c->IsInvoking("B")) << "a one-off call is gone once it has fired";
  c->CancelInvoke("A");
  engine->RunFor(1.0);
  EXPECT_EQ(a, 2);
  c->InvokeRepeating("A", 0, 0.1f, [&] { ++a; });
  // No frame has run since the zero-delay call was queued, so it must be dropped without firing
  // once.
  c->CancelInvoke();
  engine->RunFor(1.0);
  EXPECT_EQ(a, 2);
}

TEST_F(TimingTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  Caller* c = NewObject()->AddComponent<Caller>();
  int delayed = 0;
  bool gameWaitDone = false, realWaitDone = false;
  c->Invoke("Later", 0.5f, [&] { ++delayed; });
  // A coroutine keeps its parameters in its own frame, so the references stay usable after each
  // wait. Captures of a temporary lambda would be gone by then.
  struct Waits {
    static Routine Game(bool& done) {
      co_await WaitForSeconds(0.5);
      done = true;
    }
    static Routine Real(bool& done) {
      co_await WaitForSecondsRealtime(0.5);
      done = true;
    }
  };
  c->StartRoutine(Waits::Game(gameWaitDone));
  c->StartRoutine(Waits::Real(realWaitDone));
  Time::SetTimeScale(0);
  double gameBefore = Time::GameTime();
  engine->RunFor(2.0);
  EXPECT_EQ(Time::GameTime(), gameBefore);
  EXPECT_EQ(delayed, 0);
  EXPECT_FALSE(gameWaitDone);
  EXPECT_TRUE(realWaitDone);

  Time::SetTimeScale(1);
  // The frozen two seconds counted for nothing, so the full 0.5 seconds are still to run.
  engine->RunFor(0.6);
  EXPECT_EQ(delayed, 1);
  EXPECT_TRUE(gameWaitDone);
}

TEST_F(TimingTest, FixedStepsFollowScaledTimeAndCapCatchUp) {
  class Stepper : public Component {
   public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  Stepper* s = NewObject()->AddComponent<Stepper>();
  engine->RunFrames(60);
  EXPECT_EQ(s->steps, 60);
  Time::SetTimeScale(0.5f);
  // Sixty frames at half speed cover half the game time: 30 more steps on top of 60 make 90.
  engine->RunFrames(60);
  EXPECT_EQ(s->steps, 90);
  Time::SetTimeScale(1);
  s->steps = 0;
  engine->RunFrame(10.0);  // a long stall is clipped and catch-up capped
  EXPECT_LE(s->steps, engine->Options().maxFixedStepsPerFrame);
}

TEST(RandomTest, RangeIsMinInclusiveMaxExclusiveAndSeedable) {
  Random::Seed(7);
  // Both start beyond the opposite end of the range, so the first draw replaces them.
  int lowest = 1000, highest = -1000;
  std::vector<int> first;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(10, 200);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    if (i < 10) first.push_back(v);
  }
  EXPECT_EQ(lowest, 10);
  EXPECT_EQ(highest, 199);
  Random::Seed(7);
  for (int v : first) EXPECT_EQ(Random::Range(10, 200), v);
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace airtime
