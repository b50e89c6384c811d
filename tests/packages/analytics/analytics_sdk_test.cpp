/*
 * Records events and user properties through the static SDK and reads them back from the event
 * file. Records made before collection is enabled are held; enabling it writes them out, and later
 * ones follow behind them. The fixture initialises the SDK on a temporary directory and shuts it
 * down after each test, as its state is shared by the whole process. Tests that need another
 * directory or a new session call Initialize again, and the event file class is also opened
 * directly to see what it refuses.
 */
#include "packages/analytics/analytics_sdk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <thread>
#include <vector>

#include "packages/analytics/event_file.h"
#include "platform/storage/data_directory.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

using testing::TempDir;

// What a dependency check reported and the thread it reported on, so that tests can compare that
// thread with their own.
struct CheckResult {
  DependencyStatus status = DependencyStatus::Available;
  std::thread::id thread;
};

// The callback writes into a local variable through a reference, so the wait has to come before
// the return. Without it the result could be read half written, or be written after it is gone.
CheckResult RunCheck() {
  CheckResult result;
  AnalyticsSdk::CheckAndFixDependenciesAsync([&result](DependencyStatus status) {
    result.status = status;
    result.thread = std::this_thread::get_id();
  });
  AnalyticsSdk::WaitForDependencyChecks();
  return result;
}

class AnalyticsSdkTest : public ::testing::Test {
 protected:
  // Collection is still off after this, so a test that expects a file has to enable it first.
  void SetUp() override { AnalyticsSdk::Initialize(dir.Path()); }
  void TearDown() override { AnalyticsSdk::Shutdown(); }
  // As a member it is created before SetUp and removed after TearDown, so the directory outlives
  // the SDK's use of it.
  TempDir dir;
};

TEST_F(AnalyticsSdkTest, HeldRecordsAreWrittenInOrderOnceCollectionIsEnabled) {
  AnalyticsSdk::SetUserProperty("main_menu_started", "started");
  AnalyticsSdk::LogEvent("main_menu_started", "main_menu_started", "started");
  AnalyticsSdk::LogEvent("main_menu_ended", "main_menu_ended", "ended");
  // The user property is held in the same queue as the events: one property and two events make
  // three.
  EXPECT_EQ(AnalyticsSdk::HeldCount(), 3u);
  EXPECT_FALSE(std::filesystem::exists(AnalyticsSdk::EventFilePath()));

  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  AnalyticsSdk::LogEvent("gameplay_3_started", "gameplay_3_started", "3");

  auto lines = ReadAnalyticsFile(AnalyticsSdk::EventFilePath());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].kind, "user_property");
  EXPECT_EQ(lines[0].name, "main_menu_started");
  EXPECT_EQ(lines[0].parameterValue, "started");
  const char* names[] = {"main_menu_started", "main_menu_ended", "gameplay_3_started"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i + 1].kind, "event");
    EXPECT_EQ(lines[i + 1].name, names[i]);
    EXPECT_EQ(lines[i + 1].parameterName, names[i]);
  }
  EXPECT_EQ(lines[3].parameterValue, "3");
  for (auto& line : lines) {
    // Records held before collection was enabled carry the same session id as the one written
    // directly.
    EXPECT_EQ(line.sessionId, AnalyticsSdk::SessionId());
    EXPECT_TRUE(line.time.ends_with("Z"));
  }
  EXPECT_EQ(AnalyticsSdk::HeldCount(), 0u);
}

TEST_F(AnalyticsSdkTest, WritableDirectoryIsAvailableOnAWorkerThread) {
  CheckResult result = RunCheck();
  EXPECT_EQ(result.status, DependencyStatus::Available);
  // Pins the number behind the enumerator as well as its name, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(result.status), 0);
  EXPECT_NE(result.thread, std::this_thread::get_id());
}

TEST_F(AnalyticsSdkTest, UnwritableDirectoryIsANamedFailureOnAWorkerThread) {
  // A regular file where a directory should be: fails for every user, root included.
  testing::WriteFile(dir.File("blocker"), "not a directory");
  // Replaces the directory given in SetUp. The parent of "data" is a regular file, so the
  // directory cannot be created.
  AnalyticsSdk::Initialize(dir.Path() / "blocker" / "data");

  CheckResult result = RunCheck();
  EXPECT_EQ(result.status, DependencyStatus::UnavailableDataDirectoryNotWritable);
  EXPECT_STREQ(DependencyStatusName(result.status), "UnavailableDataDirectoryNotWritable");
  EXPECT_NE(result.thread, std::this_thread::get_id());

  ScopedLogCapture log;
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  AnalyticsSdk::LogEvent("a", "a", "1");
  // A second event after the first failure: the message is still expected exactly once, so a
  // broken directory does not fill the log. The collection flag stays on although nothing can be
  // written.
  AnalyticsSdk::LogEvent("b", "b", "2");
  EXPECT_TRUE(AnalyticsSdk::AnalyticsCollectionEnabled());
  EXPECT_EQ(log->Count("Analytics events cannot be written to"), 1);
}

TEST_F(AnalyticsSdkTest, WithoutADirectoryItFollowsTheGamesDataDirectory) {
  TempDir other;
  DataDirectory::SetPath(other.Path().string());
  AnalyticsSdk::Initialize();
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  AnalyticsSdk::LogEvent("first", "first", "1");
  // The SDK is not initialised again here. The second event still has to land in the new
  // directory, so the path cannot be fixed at Initialize.
  DataDirectory::SetPath(dir.Path().string());
  AnalyticsSdk::LogEvent("second", "second", "2");
  DataDirectory::SetPath("");

  auto first = ReadAnalyticsFile(other.Path() / AnalyticsEventFile::kFileName);
  auto second = ReadAnalyticsFile(dir.Path() / AnalyticsEventFile::kFileName);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].name, "first");
  EXPECT_EQ(second[0].name, "second");
}

// A hostile value cannot add a line of its own or change another field.
TEST_F(AnalyticsSdkTest, StringsAreEscapedIntoOneLine) {
  // Holds a quote and a brace that would end the record, a complete record on a line of its own,
  // and a final backslash that would escape the closing quote if written raw.
  const std::string value = "x\"}\n{\"kind\":\"event\",\"name\":\"forged\"}\n\\";
  // In UTF-8 the byte 0xE9 opens a three-byte sequence, so on its own at the end it is invalid.
  // Only the readable start of the string is checked below, which leaves open what takes the
  // byte's place.
  const std::string badUtf8 = std::string("caf") + static_cast<char>(0xE9);
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  AnalyticsSdk::LogEvent("name\nline", "param\t", value);
  AnalyticsSdk::LogEvent(badUtf8, badUtf8, badUtf8);

  auto lines = ReadAnalyticsFile(AnalyticsSdk::EventFilePath());
  // The first event contains three raw newlines, one in its name and two in its value, yet the two
  // events must make two lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "name\nline");
  EXPECT_EQ(lines[0].parameterName, "param\t");
  EXPECT_EQ(lines[0].parameterValue, value);
  EXPECT_TRUE(lines[1].name.starts_with("caf"));
}

TEST_F(AnalyticsSdkTest, EachSessionAppendsToTheSameFile) {
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  AnalyticsSdk::LogEvent("first", "first", "1");
  // Copied before the next Initialize, which starts a session with another id.
  std::string firstSession = AnalyticsSdk::SessionId();
  AnalyticsSdk::Initialize(dir.Path());
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  AnalyticsSdk::LogEvent("second", "second", "2");

  auto lines = ReadAnalyticsFile(AnalyticsSdk::EventFilePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].sessionId, firstSession);
  EXPECT_NE(lines[1].sessionId, firstSession);
}

// What another run or another program left at the store's name: the next record is still whole
// and never glued to a half line, and the worker never blocks on something that is not a file.
TEST_F(AnalyticsSdkTest, TheStoreStartsOnAFreshLineAndWritesOnlyToARegularFile) {
  const std::filesystem::path file = dir.Path() / AnalyticsEventFile::kFileName;
  // A run cut off inside its last line (a full disk or a kill).
  testing::WriteFile(file.string(), FormatAnalyticsLine("old", {"", "t", "event", "a", "a", "1"}) + "\n{\"time\":\"2");
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  AnalyticsSdk::LogEvent("next", "next", "2");
  // The file held one whole line and one half line. If "next" were appended straight to the half
  // line, both would be unreadable and only "old" would come back; on a fresh line, two records
  // are read and one line is bad.
  int bad = 0;
  auto lines = ReadAnalyticsFile(file, &bad);
  ASSERT_EQ(lines.size(), 2u) << testing::ReadFile(file.string());
  EXPECT_EQ(lines[1].name, "next");
  EXPECT_EQ(bad, 1);  // only the half line

  // Something other than a regular file, and the way to create it at the path where the store
  // expects its own.
  struct Impostor {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  // The symlink points at a name in here that does not exist, so a file appearing there would mean
  // the store had followed the link. It is declared before the table because a lambda captures it
  // by reference.
  TempDir elsewhere;
  const Impostor impostors[] = {
      {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"symlink", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(elsewhere.File("x"), p); }},
      {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
  };
  for (const Impostor& impostor : impostors) {
    SCOPED_TRACE(impostor.what);
    // A new directory for each round, since one impostor already occupies the store's name in the
    // last.
    TempDir data;
    impostor.make(data.Path() / AnalyticsEventFile::kFileName);
    AnalyticsEventFile store;
    EXPECT_FALSE(store.Open(data.Path()));  // returns at once: a FIFO without a reader would block a plain open
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("x")));
  }
}

}  // namespace
}  // namespace airtime
