// The airtime binary started straight into a level (--level) headless: the analytics file of the run
// holds the level's start and outcome events.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "packages/analytics/event_file.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

namespace fs = std::filesystem;

// A level of three seconds whose only objective nobody reports: lost by the clock two seconds in.
constexpr const char* kGamePlay = R"({"objects": [
  {"name": "GameController", "tag": "GameController", "components": [{"type": "Quon_GameController", "fields": {
    "Levels": [{"Objectives": [{"Instruction": "first"}]},
               {"Objectives": [{"Instruction": "second"}], "isTimeBased": true, "Minutes": 0, "Seconds": 3}],
    "GameLooseDelay": 0.5}}]},
  {"name": "Analytics", "components": [{"type": "AnalyticsBridge"}]},
  {"name": "SFXController"}
]})";

TEST(HeadlessRunTest, ALevelStartedFromTheCommandLineLogsItsStartAndItsOutcome) {
  TempDir dir;
  fs::create_directories(dir.Path() / "assets" / "scenes");
  WriteFile(dir.File("assets/scenes/build_list.json"), R"(["MainMenu", "GamePlay"])");
  WriteFile(dir.File("assets/scenes/MainMenu.json"), R"({"objects": []})");
  WriteFile(dir.File("assets/scenes/GamePlay.json"), kGamePlay);
  // The binary takes its content from the assets folder beside it.
  fs::copy_file(AIRTIME_BINARY, dir.Path() / "airtime");

  std::string command = "'" + dir.File("airtime") + "' --headless --data-dir '" + dir.File("data") +
                        "' --level 2 --vehicle 0 --mode 1 --seconds 5 --seed 1 > '" + dir.File("run.log") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir.File("run.log"));

  std::vector<std::string> events;
  for (const AnalyticsRecord& record : ReadAnalyticsFile(dir.Path() / "data" / AnalyticsEventFile::kFileName))
    if (record.kind == "event") events.push_back(record.name + "=" + record.parameterValue);
  EXPECT_EQ(events, (std::vector<std::string>{"gameplay_2_started=2", "gameplay_2_failed=2"}))
      << ReadFile(dir.File("run.log"));
}

}  // namespace
}  // namespace airtime::testing
