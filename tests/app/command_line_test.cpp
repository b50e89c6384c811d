#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace airtime {
namespace {

bool Parse(std::vector<std::string> args, CommandLine& out) {
  args.insert(args.begin(), "airtime");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
}

// Values that parse as numbers yet would run for ever or overflow the frame counter are refused.
TEST(CommandLine, StopConditionsMustBeFiniteAndInRange) {
  const std::vector<std::string> refused[] = {
      {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "-1"}, {"--seconds", "x"},
      {"--frames", "nan"},  {"--frames", "1e30"}, {"--frames", "-5"},  {"--frames", "99999999999999999999"},
      {"--frames", "2.5"},  {"--frames"},
  };
  for (const auto& args : refused) {
    CommandLine line;
    EXPECT_FALSE(Parse(args, line)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
  CommandLine line;
  ASSERT_TRUE(Parse({"--seconds", "2.5", "--frames", "600"}, line));
  EXPECT_DOUBLE_EQ(line.seconds, 2.5);
  EXPECT_EQ(line.frames, 600);
}

// --level alone starts the level in its own family; --mode, when given, is kept as it is.
TEST(CommandLine, LevelWithoutModeStartsInItsOwnFamily) {
  const struct {
    std::vector<std::string> args;
    int mode;
  } cases[] = {
      {{"--level", "1"}, 1},
      {{"--level", "20"}, 1},
      {{"--level", "36"}, 2},
      {{"--level", "43"}, 2},
      {{}, 1},
      {{"--level", "39", "--mode", "1"}, 1},
      {{"--level", "2", "--mode", "2"}, 2},
  };
  for (const auto& c : cases) {
    CommandLine line;
    ASSERT_TRUE(Parse(c.args, line));
    EXPECT_EQ(ModeFor(line), c.mode) << (c.args.empty() ? "no --level" : c.args[1]);
  }
}

}  // namespace
}  // namespace airtime
