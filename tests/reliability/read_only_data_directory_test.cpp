// The game binary on a data directory it can no longer write (an existing one made read-only):
// it plays, names the file it could not save, never calls the new game created, and exits 4
// instead of 0 with a line on stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

TEST(ReadOnlyDataDirectory, NoSuccessClaimedAndTheRunDoesNotExitZero) {
  TempDir dir;
  const std::string data = dir.File("data");
  std::filesystem::create_directory(data);
  WriteFile(data + "/airtime.lock", "");  // left by an earlier run, as in any used directory
  ::chmod(data.c_str(), 0555);
  ::chmod((data + "/airtime.lock").c_str(), 0666);
  ::chmod(dir.Path().c_str(), 0755);
  // Permissions do not hold for root: the run then drops to an unprivileged user, who may not reach
  // the build tree (a clone under a private temporary folder), so the binary and its content are
  // copied beside each other here, where the game looks for them first.
  const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string binary = dir.File("airtime");
  std::filesystem::copy_file(AIRTIME_BINARY, binary);
  std::filesystem::copy(AIRTIME_ASSET_DIR, dir.File("assets"), std::filesystem::copy_options::recursive);
  const std::string out = dir.File("out.txt");
  const std::string command = asUser + "'" + binary + "' --headless --seed 1 --data-dir '" + data +
                              "' --scene MainMenu --seconds 1 > '" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  ::chmod(data.c_str(), 0755);  // so the temporary directory can be removed
  const std::string log = ReadFile(out);
  ASSERT_TRUE(WIFEXITED(status)) << log;
  EXPECT_EQ(WEXITSTATUS(status), 4) << log;
  EXPECT_EQ(log.find("New Game Creation Successful"), std::string::npos) << log;
  EXPECT_NE(log.find("New game could not be saved to " + data + "/SavedGame.json"), std::string::npos) << log;
  EXPECT_NE(log.find("airtime: progress was not saved: " + data + "/SavedGame.json could not be written"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Analytics events cannot be written"), std::string::npos) << "the game went on into the menu";
}

}  // namespace
}  // namespace airtime::testing
