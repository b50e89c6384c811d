// Six games started on one data directory, as a player double-clicking the launcher might: the first
// plays and wins a level with the autopilot while the other five refuse to start, each saying why,
// and the coins the first earned are all in its save file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_env.h"

extern char** environ;

namespace airtime::testing {
namespace {

namespace fs = std::filesystem;

struct Game {
  pid_t pid = -1;
  std::string output;  // stdout and stderr, in a file of its own
};

Game Start(const std::string& dataDir, const std::string& output, std::vector<std::string> extra) {
  std::vector<std::string> args = {AIRTIME_BINARY, "--headless", "--data-dir", dataDir};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  Game game;
  game.output = output;
  EXPECT_EQ(posix_spawn(&game.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return game;
}

int Wait(const Game& game) {
  int status = 0;
  ::waitpid(game.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OneGamePerDataDirectory, TheFirstPlaysTheOthersRefuseAndNoCoinIsLost) {
  TempDir dir;
  const std::string data = dir.File("data");
  // The winner stays up long after its win (the clock counts engine time, not wall time), so the
  // others surely start while it holds the directory.
  Game first =
      Start(data, dir.File("first.log"), {"--scene", "GamePlay", "--level", "1", "--autopilot", "--seconds", "20000"});
  // Its first save comes after it took the lock.
  for (int i = 0; i < 500 && !fs::exists(fs::path(data) / "SavedGame.json"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(fs::path(data) / "SavedGame.json")) << ReadFile(first.output);

  std::vector<Game> others;
  for (int i = 0; i < 5; ++i)
    others.push_back(Start(data, dir.File("other" + std::to_string(i) + ".log"),
                           {"--scene", "GamePlay", "--level", "2", "--autopilot", "--seconds", "90"}));
  for (const Game& other : others) {
    EXPECT_EQ(Wait(other), 3) << ReadFile(other.output);
    EXPECT_NE(ReadFile(other.output).find("another Airtime is already running with the data directory " + data),
              std::string::npos)
        << ReadFile(other.output);
  }
  ASSERT_EQ(Wait(first), 0) << ReadFile(first.output);
  const std::string log = ReadFile(first.output);
  ASSERT_NE(log.find("Autopilot: level 1 won"), std::string::npos) << log;

  // A level-1 win pays 200 plus a bonus of 10 to 199; nobody else wrote the file.
  std::smatch coins;
  const std::string save = ReadFile((fs::path(data) / "SavedGame.json").string());
  ASSERT_TRUE(std::regex_search(save, coins, std::regex("\"Coins\": (\\d+)"))) << save;
  EXPECT_GE(std::stoi(coins[1]), 210);
  EXPECT_LE(std::stoi(coins[1]), 399);
}

}  // namespace
}  // namespace airtime::testing
