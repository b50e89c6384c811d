#include <gtest/gtest.h>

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

}  // namespace
}  // namespace airtime
