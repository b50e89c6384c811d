// The player agrees in the consent dialog and the game is killed (SIGKILL) half a second later,
// long before a clean exit: the next start must skip the dialog. The game binary with the shipped
// scenes and an input script that presses Yes. The agreeing run is windowed (SDL's offscreen
// driver, no display needed) because a windowed run keeps to real time as a player's does: the
// splash still waits its two seconds when the kill comes, so nothing after Yes has written the
// preferences by chance. A headless run would race through the splash into the menus first.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/storage/path.h"
#include "platform/storage/preferences.h"
#include "tests/reliability/kill_run.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

TEST(ConsentKillTest, AgreedThenKilledHalfASecondLaterTheNextStartSkipsTheDialog) {
  TempDir dir;
  const std::string data = dir.File("data"), script = dir.File("yes.input");
  WriteFile(script, "at 0.5 click Canvas/Consent/Dialog/Window/Yes\n");
  // The splash scene's start-up loads the save: that is just after Yes. The run is far longer than
  // the test, so only the kill ends it.
  KillPlan plan;
  plan.argv = {AIRTIME_BINARY, "--window", "320x180", "--seed",    "1",  "--data-dir",
               data,           "--input",  script,    "--seconds", "600"};
  plan.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  plan.withStderr = true;
  plan.readUntil = [](const std::string& text) {
    return text.find("New Game Creation Successful") != std::string::npos;
  };
  plan.delay = std::chrono::milliseconds(500);
  KilledRun run = RunAndKill(plan);
  const std::string& first = run.output;
  ASSERT_TRUE(run.killed) << first;
  ASSERT_NE(first.find("New Game Creation Successful"), std::string::npos) << "Yes did not lead on\n" << first;

  PreferencesStore disk(PathJoin(data, Preferences::kFileName));
  ASSERT_TRUE(disk.Load());
  EXPECT_EQ(disk.GetInt("IsFirsttime"), 1) << "the consent was lost with the kill";
  // The main menu's rating count writes the preferences too; had it run, the kill came too late.
  ASSERT_FALSE(disk.HasKey("RatePopupEvents")) << "the menu had started before the kill\n" << first;

  // Without a click the splash (and its load of the save) is reached only when the dialog is skipped.
  const std::string log = dir.File("second.log");
  const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(AIRTIME_BINARY) +
                              "' --headless --seed 1 --data-dir '" + data + "' --frames 120 > '" + log + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
  EXPECT_NE(ReadFile(log).find("Game Load Successful --> "), std::string::npos) << "the dialog waited\n"
                                                                                << ReadFile(log);
}

}  // namespace
}  // namespace airtime::testing
