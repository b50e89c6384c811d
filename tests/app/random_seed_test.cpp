// The run's random seed. Without --seed every run draws from a new seed, so the win bonus differs
// from run to run; --seed N pins it, so tests, the autopilot checks and benchmarks repeat exactly,
// and the seed a run logs repeats that run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

// The engine a run of the game builds, and the first few win bonuses drawn in it.
std::vector<int> BonusesOfARun(const CommandLine& options) {
  EngineOptions engineOptions;
  engineOptions.randomSeed = RandomSeedFor(options);
  Engine engine(engineOptions);
  std::vector<int> bonuses;
  for (int i = 0; i < 8; ++i) bonuses.push_back(Random::Range(10, 200));  // the draw of each win's bonus
  return bonuses;
}

CommandLine Parsed(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "airtime");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  CommandLine options;
  EXPECT_TRUE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options));
  return options;
}

TEST(RandomSeedTest, UnpinnedRunsDrawDifferentlyAndPinnedRunsAlike) {
  const CommandLine unpinned = Parsed({"--headless"});
  EXPECT_FALSE(unpinned.seed);
  // Eight draws each: equal by chance once in 190^8.
  EXPECT_NE(BonusesOfARun(unpinned), BonusesOfARun(unpinned));

  const CommandLine pinned = Parsed({"--seed", "12345"});
  ASSERT_TRUE(pinned.seed);
  EXPECT_EQ(*pinned.seed, 12345u);
  EXPECT_EQ(BonusesOfARun(pinned), BonusesOfARun(pinned));
  EXPECT_NE(BonusesOfARun(pinned), BonusesOfARun(Parsed({"--seed", "12346"})));
}

TEST(RandomSeedTest, SeedTakesAnyUnsigned64BitNumberAndRefusesTheRest) {
  EXPECT_EQ(*Parsed({"--seed", "0"}).seed, 0u);
  EXPECT_EQ(*Parsed({"--seed", "18446744073709551615"}).seed, UINT64_MAX);
  for (const char* bad : {"-1", " -1", "18446744073709551616", "7x", "", "1.5"}) {
    SCOPED_TRACE(bad);
    std::string value = bad;
    char program[] = "airtime", flag[] = "--seed";
    char* argv[] = {program, flag, value.data()};
    CommandLine options;
    EXPECT_FALSE(ParseCommandLine(3, argv, options));
  }
  char program[] = "airtime", flag[] = "--seed";
  char* argv[] = {program, flag};
  CommandLine options;
  EXPECT_FALSE(ParseCommandLine(2, argv, options)) << "a value is needed";
}

// Level 2 of the shipped scene won by the autopilot in the game binary, from a fresh save: what
// the run logged as its seed and the coins it credited (level part 400 plus the bonus).
struct Win {
  std::string seed;
  int coins = -1;
};

Win WinLevel2(const TempDir& dir, const std::string& name, const std::string& extra) {
  std::string data = dir.File(name), log = dir.File(name + ".log");
  std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(AIRTIME_BINARY) +
                        "' --headless --scene GamePlay --level 2 --autopilot --seconds 200 --data-dir '" + data + "' " +
                        extra + " > '" + log + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
  std::string text = ReadFile(log);
  EXPECT_NE(text.find("Autopilot: level 2 won"), std::string::npos) << text;
  Win win;
  std::smatch match;
  if (std::regex_search(text, match, std::regex("Random seed ([0-9]+) ")))
    win.seed = match[1];
  else
    ADD_FAILURE() << "no seed logged\n" << text;
  std::string save = ReadFile(data + "/SavedGame.json");
  if (std::regex_search(save, match, std::regex("\"Coins\": ([0-9]+)"))) win.coins = std::stoi(match[1]);
  return win;
}

TEST(RandomSeedTest, TheGameLogsItsSeedAndThatSeedRepeatsTheRunsBonus) {
  TempDir dir;
  Win first = WinLevel2(dir, "first", "");
  Win second = WinLevel2(dir, "second", "");
  EXPECT_NE(first.seed, second.seed) << "two runs without --seed share a seed";
  ASSERT_FALSE(first.seed.empty());
  EXPECT_GE(first.coins, 400 + 10);
  EXPECT_LE(first.coins, 400 + 199);

  Win again = WinLevel2(dir, "again", "--seed " + first.seed);
  EXPECT_EQ(again.seed, first.seed);
  EXPECT_EQ(again.coins, first.coins) << "the logged seed repeats the run's bonus";
  Win pinned = WinLevel2(dir, "pinned", "--seed 7");
  Win pinnedAgain = WinLevel2(dir, "pinned-again", "--seed 7");
  EXPECT_EQ(pinned.seed, "7");
  EXPECT_EQ(pinned.coins, pinnedAgain.coins);
}

}  // namespace
}  // namespace airtime::testing
