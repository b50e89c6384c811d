// The game binary given hostile files and numbers on its command line: each run ends at once
// with a non-zero status and one plain line saying what was wrong; nothing hangs, crashes or
// reaches the terminal raw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

// One table row. The test runs prepare first, then starts the binary with arguments and compares
// its exit code with status.
struct HostileRun {
  const char* name;
  std::function<void(const TempDir&)> prepare;  // files the arguments name, under the directory
  const char* arguments;                        // "DIR" stands for the directory
  int status;
  const char* says;  // in the output
};

// Each level opens an object and an array, so the brackets nest twice as deep as the argument:
// Nested(1) gives one object with an empty children array, and Nested(16000) reaches 32,002 open
// brackets, counting the outer object and its list.
std::string Nested(int depth) {
  std::string text = "{\"objects\": [";
  for (int i = 0; i < depth; ++i) text += "{\"name\": \"a\", \"children\": [";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Rows about a bad file expect status 1, rows about a bad number expect 2. Opening a FIFO for
// reading normally blocks until a writer appears, and none ever does here, so a program that
// simply opened it would hang the test.
const HostileRun kRuns[] = {
    {"SceneSixteenThousandDeep", [](const TempDir& d) { WriteFile(d.File("Deep.json"), Nested(16000)); },
     "--validate DIR/Deep.json", 1, "nesting deeper than 192 levels"},
    {"SceneFifo", [](const TempDir& d) { ::mkfifo(d.File("Fifo.json").c_str(), 0600); }, "--validate DIR/Fifo.json", 1,
     "cannot be read (not a regular file)"},
    {"SceneDevZero", [](const TempDir&) {}, "--validate /dev/zero", 1, "cannot be read (not a regular file)"},
    {"SceneWithAnEscapeInAKey",
     [](const TempDir& d) {
       WriteFile(d.File("Esc.json"), R"({"objects": [{"name": "A", "\u001b[2J\u001b]0;pwned\u0007": 1}]})");
     },
     "--validate DIR/Esc.json", 1, "key '\\x1B[2J\\x1B]0;pwned\\x07'"},
    {"SceneWithARepeatedObjectsKey",
     [](const TempDir& d) { WriteFile(d.File("Twice.json"), "{\"objects\": [], \"objects\": []}"); },
     "--validate DIR/Twice.json", 1, "appears twice"},
    {"InputScriptIsADirectory", [](const TempDir& d) { std::filesystem::create_directory(d.File("script")); },
     "--headless --data-dir DIR/data --input DIR/script", 1, "a directory, not a file"},
    {"InputScriptFifo", [](const TempDir& d) { ::mkfifo(d.File("script.fifo").c_str(), 0600); },
     "--headless --data-dir DIR/data --input DIR/script.fifo", 1, "not a regular file"},
    {"SecondsNan", [](const TempDir&) {}, "--headless --data-dir DIR/data --seconds nan", 2, "--seconds"},
    {"FramesHuge", [](const TempDir&) {}, "--headless --data-dir DIR/data --frames 1e30", 2, "--frames"},
};

class HostileCommandLine : public ::testing::TestWithParam<HostileRun> {};

TEST_P(HostileCommandLine, EndsAtOnceWithOnePlainReason) {
  TempDir dir;
  GetParam().prepare(dir);
  std::string arguments = GetParam().arguments;
  // The search starts over after each replacement, so the directory's own path must not contain
  // DIR.
  for (size_t at; (at = arguments.find("DIR")) != std::string::npos;) arguments.replace(at, 3, dir.Path().string());
  const std::string out = dir.File("out.txt");
  // The arguments stay unquoted so that the shell splits them into words.
  const std::string command = "'" + std::string(AIRTIME_BINARY) + "' " + arguments + " > '" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string text = ReadFile(out);
  // A shell reports a child killed by a signal as 128 plus its number, for example 139 for
  // SIGSEGV, so the status comparison below catches a crash even when this check passes.
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status) << text;
  EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
  EXPECT_EQ(text.find('\x07'), std::string::npos) << "a raw bell reached the terminal";
}

INSTANTIATE_TEST_SUITE_P(Runs, HostileCommandLine, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airtime::testing
