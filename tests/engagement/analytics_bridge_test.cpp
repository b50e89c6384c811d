/*
 * Runs the analytics bridge inside a test engine and reads back what reaches the event file and
 * the log. A new bridge starts a dependency check whose outcome takes effect only when the main
 * thread runs a frame, so the tests wait for the check and then run one frame before looking. The
 * SDK is static state shared by the process, so each test that uses it points it at its own data
 * directory and the fixture shuts it down afterwards. The catalogue test at the end needs no
 * engine and only compares values.
 */
#include "engagement/analytics_bridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "engagement/analytics_event.h"
#include "engagement/log_events.h"
#include "packages/analytics/analytics_sdk.h"
#include "packages/analytics/event_file.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

// Remembers which thread wrote each error line.
class ThreadRecordingSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    // Log lines may come from more than one thread, so the push is guarded; the id recorded is
    // that of the thread making this call.
    std::lock_guard lock(mutex);
    if (level == LogLevel::Error) errorThreads.push_back(std::this_thread::get_id());
  }
  // Guards errorThreads while the sink is attached; the test reads the vector without the lock,
  // after removing the sink.
  std::mutex mutex;
  std::vector<std::thread::id> errorThreads;
};

class AnalyticsBridgeTest : public testing::EngineTest {
 protected:
  AnalyticsBridgeTest() {
    AddScene("Menu", [](Scene&) {});
    LoadNow("Menu");
  }
  // Runs before the base fixture is torn down, so the data directory still exists while the SDK
  // shuts down.
  ~AnalyticsBridgeTest() override { AnalyticsSdk::Shutdown(); }

  // Lets the dependency check finish and the main thread pick up its completion.
  void CompleteCheck() {
    // The wait has to come first: a frame run before the check ends would find no completion to
    // pick up.
    AnalyticsSdk::WaitForDependencyChecks();
    engine->RunFrame();
  }
};

TEST_F(AnalyticsBridgeTest, EventsBeforeTheCheckCompletesAreWrittenAfterItInOrder) {
  AnalyticsSdk::Initialize(dataDir.Path());
  NewObject("Analytics")->AddComponent<AnalyticsBridge>();
  // No frame has run since the bridge was added, so collection is still off and both events have
  // to be held until it is on.
  AnalyticsBridge::Event(AnalyticsCatalogue::MainMenuStarted());
  AnalyticsBridge::Event("gameplay_12_failed", "gameplay_12_failed", "12");
  AnalyticsSdk::WaitForDependencyChecks();
  EXPECT_FALSE(AnalyticsSdk::AnalyticsCollectionEnabled()) << "enabling waits for the main thread";

  engine->RunFrame();
  EXPECT_TRUE(AnalyticsSdk::AnalyticsCollectionEnabled());
  EXPECT_EQ(log->Entries().size(), 0u);
  auto lines = ReadAnalyticsFile(AnalyticsSdk::EventFilePath());
  ASSERT_EQ(lines.size(), 4u);
  // Each event is a user property followed by the event itself.
  const char* expected[][3] = {{"user_property", "main_menu_started", "started"},
                               {"event", "main_menu_started", "started"},
                               {"user_property", "gameplay_12_failed", "12"},
                               {"event", "gameplay_12_failed", "12"}};
  // Lines come in pairs: indexes 2 and 3 are the property and the event of gameplay_12_failed,
  // both with the value 12. The size assertion above keeps the index within the four expected
  // rows.
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].kind, expected[i][0]) << i;
    EXPECT_EQ(lines[i].name, expected[i][1]) << i;
    EXPECT_EQ(lines[i].parameterValue, expected[i][2]) << i;
  }
  EXPECT_EQ(lines[1].parameterName, "main_menu_started");
}

TEST_F(AnalyticsBridgeTest, FailedCheckIsLoggedOnTheMainThreadAndCollectionIsStillEnabled) {
  // A regular file stands where a parent directory is needed, so nothing can be created below it
  // and the check must fail.
  testing::WriteFile(dataDir.File("blocker"), "");
  AnalyticsSdk::Initialize(dataDir.Path() / "blocker");
  auto threads = std::make_shared<ThreadRecordingSink>();
  // Attached before the bridge exists, so an error logged at any point of the check is recorded.
  Log::AddSink(threads);

  NewObject("Analytics")->AddComponent<AnalyticsBridge>();
  CompleteCheck();
  Log::RemoveSink(threads);

  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Could not resolve all analytics dependencies: UnavailableDataDirectoryNotWritable"));
  ASSERT_EQ(threads->errorThreads.size(), 1u);
  EXPECT_EQ(threads->errorThreads[0], std::this_thread::get_id());
  EXPECT_TRUE(AnalyticsSdk::AnalyticsCollectionEnabled());
}

TEST_F(AnalyticsBridgeTest, EveryNewBridgeRunsTheCheckAgain) {
  testing::WriteFile(dataDir.File("blocker"), "");
  AnalyticsSdk::Initialize(dataDir.Path() / "blocker");
  NewObject("First")->AddComponent<AnalyticsBridge>();
  CompleteCheck();
  // The SDK is not initialized again in between, so a second error shows that the first result was
  // not reused.
  NewObject("Second")->AddComponent<AnalyticsBridge>();
  CompleteCheck();
  EXPECT_EQ(log->Count("Could not resolve all analytics dependencies"), 2);
}

TEST_F(AnalyticsBridgeTest, LogEventsWritesOneLineAndSendsNothing) {
  AnalyticsSdk::Initialize(dataDir.Path());
  // Collection is switched on by hand, so the absence of an event file below cannot be put down to
  // collection being off.
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  LogEvents::Instance().Event(AnalyticsCatalogue::StoreOpened());
  LogEvents::Instance().Event("store_closed", "store_closed", "completed");

  auto entries = log->Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].level, LogLevel::Info);
  EXPECT_EQ(entries[0].text, "store_opened=====store_opened======started");
  EXPECT_EQ(entries[1].text, "store_closed=====store_closed======completed");
  EXPECT_FALSE(std::filesystem::exists(AnalyticsSdk::EventFilePath()));
}

// The first gameplay argument goes into the names and the second into the value:
// GameplayCompleted(7, 6) gives gameplay_7_completed with "6". That row alone has differing
// numbers, so it is the one that would expose swapped arguments.
TEST(AnalyticsCatalogueTest, EveryEventHasItsTriple) {
  struct Case {
    AnalyticsEvent event;
    AnalyticsEvent expected;
  } cases[] = {
      {AnalyticsCatalogue::MainMenuStarted(), {"main_menu_started", "main_menu_started", "started"}},
      {AnalyticsCatalogue::MainMenuEnded(), {"main_menu_ended", "main_menu_ended", "ended"}},
      {AnalyticsCatalogue::PlayerSelectionStarted(),
       {"player_selection_started", "player_selection_started", "started"}},
      {AnalyticsCatalogue::PlayerSelectionEnded(), {"player_selection_ended", "player_selection_ended", "ended"}},
      {AnalyticsCatalogue::LevelSelectionStarted(), {"level_selection_started", "level_selection_started", "started"}},
      {AnalyticsCatalogue::LevelSelectionCompleted(),
       {"level_selection_completed", "level_selection_completed", "completed"}},
      {AnalyticsCatalogue::GameplayStarted(3, 3), {"gameplay_3_started", "gameplay_3_started", "3"}},
      {AnalyticsCatalogue::GameplayFailed(12, 12), {"gameplay_12_failed", "gameplay_12_failed", "12"}},
      {AnalyticsCatalogue::GameplayCompleted(7, 6), {"gameplay_7_completed", "gameplay_7_completed", "6"}},
      {AnalyticsCatalogue::GameplayAllCompleted(40), {"gameplay_completed", "gameplay_completed", "40"}},
      {AnalyticsCatalogue::StoreOpened(), {"store_opened", "store_opened", "started"}},
      {AnalyticsCatalogue::StoreClosed(), {"store_closed", "store_closed", "completed"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.event, c.expected) << c.expected.SceneName;
}

}  // namespace
}  // namespace airtime
