#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_env.h"

namespace airtime {
namespace {

class Host : public Component {
 public:
  std::vector<std::string> trace;

  Routine Steps() {
    trace.push_back("begin");
    co_await NextFrame();
    trace.push_back("next@" + std::to_string(Time::FrameCount()));
    co_await WaitForEndOfFrame();
    trace.push_back("end@" + std::to_string(Time::FrameCount()));
    co_await WaitForSeconds(1.0);
    trace.push_back("second");
  }

  Routine Forever(int& ticks) {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }

  Routine StopsItself() {
    trace.push_back("before");
    StopAllRoutines();
    co_await NextFrame();
    trace.push_back("after");  // never reached
  }
};

using RoutineTest = testing::EngineTest;

TEST_F(RoutineTest, WaitsResumeAtTheirDocumentedPoints) {
  Host* host = NewObject()->AddComponent<Host>();
  host->StartRoutine(host->Steps());
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin"})) << "runs eagerly up to its first wait";
  engine->RunFrame();  // frame 1: started before the frame, so NextFrame resumes here
  engine->RunFrame();
  ASSERT_GE(host->trace.size(), 3u);
  EXPECT_EQ(host->trace[1], "next@1");
  EXPECT_EQ(host->trace[2], "end@1");
  engine->RunFor(1.05);
  EXPECT_EQ(host->trace.back(), "second");
  EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWithItsComponentAndWithDeactivation) {
  GameObject* a = NewObject("A");
  GameObject* b = NewObject("B");
  Host* ha = a->AddComponent<Host>();
  Host* hb = b->AddComponent<Host>();
  int ticksA = 0, ticksB = 0;
  ha->StartRoutine(ha->Forever(ticksA));
  hb->StartRoutine(hb->Forever(ticksB));
  engine->RunFrames(3);
  EXPECT_EQ(engine->Routines().Count(), 2u);
  Destroy(a);
  b->SetActive(false);
  engine->RunFrames(3);
  int frozenA = ticksA, frozenB = ticksB;
  engine->RunFrames(3);
  EXPECT_EQ(ticksA, frozenA);
  EXPECT_EQ(ticksB, frozenB);
  EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnComponentsRoutines) {
  Host* host = NewObject()->AddComponent<Host>();
  host->StartRoutine(host->StopsItself());
  engine->RunFrames(2);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"before"}));
  EXPECT_EQ(engine->Routines().Count(), 0u);
}

// The routine and call passes are skipped while nothing they hold can be due; a wait or a call that
// begins in the middle of such a stretch, from wherever it is begun, must still be met on time.
TEST_F(RoutineTest, WaitsAndCallsBegunWhileNothingElseIsDueAreMetOnTime) {
  Host* host = NewObject()->AddComponent<Host>();
  std::vector<std::string> seen;
  auto note = [&](const std::string& what) { seen.push_back(what + "@" + std::to_string(Time::FrameCount())); };
  struct Waits {
    static Routine GameSeconds(std::function<void(const std::string&)> note, double seconds) {
      co_await WaitForSeconds(seconds);
      note("game");
    }
    static Routine EndOfFrame(std::function<void(const std::string&)> note) {
      co_await WaitForEndOfFrame();
      note("end");
      co_await NextFrame();
      note("next");
    }
  };
  // A long wait first, so the passes have something far off and skip the frames before it.
  host->StartRoutine(Waits::GameSeconds(note, 10));
  engine->RunFrames(5);
  // Begun at 5/60 s, a half-second wait ends in frame 35.
  host->StartRoutine(Waits::GameSeconds(note, 0.5));
  // A call due before everything above, and from inside it, a routine waiting for the frame's end
  // and then the next frame, and a call due at once.
  host->Invoke("Soon", 0.1f, [&] {
    note("call");
    host->StartRoutine(Waits::EndOfFrame(note));
    host->Invoke("AtOnce", 0, [&] { note("inner"); });
  });
  engine->RunFrames(40);
  EXPECT_EQ(seen, (std::vector<std::string>{"call@11", "end@11", "inner@12", "next@12", "game@35"}));
  engine->RunFor(10);
  EXPECT_EQ(seen.back(), "game@600");
  EXPECT_EQ(engine->Routines().Count(), 0u);
  EXPECT_EQ(engine->Invokes().Count(), 0u);
}

}  // namespace
}  // namespace airtime
