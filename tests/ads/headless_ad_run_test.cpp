// The airtime binary run headless from the splash scene and straight into a level: the network
// controllers of the splash scene ask for their ads with the scene's unit ids, the level end asks
// for an interstitial, and an offline device asks for nothing. Reachability is pinned through
// AIRTIME_REACHABILITY so the result does not depend on the machine's network.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

namespace fs = std::filesystem;

std::string RunAirtime(const TempDir& dir, const std::string& reachability, const std::string& arguments) {
  std::string log = dir.File("run-" + reachability + ".log");
  std::string command = "AIRTIME_REACHABILITY=" + reachability + " '" + std::string(AIRTIME_BINARY) +
                        "' --headless --seed 1 --data-dir '" + dir.File("data-" + reachability) + "' " + arguments +
                        " > '" + log + "' 2>&1";
  int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << ReadFile(log);
  return ReadFile(log);
}

int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

TEST(HeadlessAdRunTest, TheSplashRequestsTheBannerWithTheScenesAdUnits) {
  TempDir dir;
  std::string log = RunAirtime(dir, "online", "--scene SplashScreen --seconds 4");
  EXPECT_EQ(Count(log, "Admob test network: interstitial request for ad unit 'airtime-test-unit/interstitial'"), 1)
      << "the controller's start\n"
      << log;
  EXPECT_GE(Count(log, "Admob test network: banner request for ad unit 'airtime-test-unit/banner' (320x50)"), 1)
      << "the splash's banner\n"
      << log;
  EXPECT_EQ(Count(log, "Placement test network: initialised for game 'airtime-test-game' in test mode"), 1) << log;
  EXPECT_EQ(Count(log, "Failed to load"), 0) << log;
}

TEST(HeadlessAdRunTest, OfflineTheSplashAsksNoNetworkForAnything) {
  TempDir dir;
  std::string log = RunAirtime(dir, "offline", "--scene SplashScreen --seconds 4");
  EXPECT_EQ(Count(log, "test network"), 0) << log;
}

TEST(HeadlessAdRunTest, TheLevelEndRequestsAnInterstitial) {
  if (!fs::exists(fs::path(AIRTIME_ASSET_DIR) / "scenes" / "GamePlay.json")) GTEST_SKIP() << "no gameplay scene";
  TempDir dir;
  std::string log = RunAirtime(dir, "online", "--scene GamePlay --level 1 --autopilot --seconds 90");
  size_t won = log.find("Autopilot: level 1 won");
  ASSERT_NE(won, std::string::npos) << log;
  EXPECT_NE(log.find("Admob test network: interstitial request", won), std::string::npos) << log;
}

}  // namespace
}  // namespace airtime::testing
