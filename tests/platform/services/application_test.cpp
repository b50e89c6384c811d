/*
 * Checks what the Application facade reports and how it reacts to a quit request, with and without
 * an engine. The settings tests put explicit values in place through scope objects, so their
 * results do not hang on what was configured before, while the quit tests differ in whether a
 * fixture has started an engine.
 */
#include "platform/services/application.h"

#include <gtest/gtest.h>

#include "platform/services/reachability.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

TEST(Application, DesktopByDefaultAndOverridable) {
  ScopedApplicationSettings defaults{ApplicationSettings{}};
  EXPECT_EQ(Application::Platform(), PlatformKind::Desktop);
  EXPECT_FALSE(Application::IsHandheld());
  EXPECT_EQ(Application::Identifier(), "com.airtime.stunts");
  ApplicationSettings s;
  s.platform = PlatformKind::Handheld;
  s.identifier = "com.example.other";
  ScopedApplicationSettings handheld{s};
  EXPECT_TRUE(Application::IsHandheld());
  EXPECT_EQ(Application::Identifier(), "com.example.other");
}

TEST(Application, ReachabilitySettingWinsOverTheRealCheck) {
  for (auto value : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                     NetworkReachability::ReachableViaLocalAreaNetwork}) {
    ApplicationSettings s;
    s.reachability = value;
    ScopedApplicationSettings scope{s};
    EXPECT_EQ(Application::InternetReachability(), value);
    EXPECT_EQ(Application::IsReachable(), value != NetworkReachability::NotReachable);
  }
  // With the setting left unset the answer must come from the live interface check, so two live
  // readings are compared instead of a fixed value, which would depend on the machine.
  ScopedApplicationSettings real{ApplicationSettings{}};
  EXPECT_EQ(Application::InternetReachability(), CheckNetworkInterfaces());
  EXPECT_NE(CheckNetworkInterfaces(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

class QuitTest : public testing::EngineTest {};

TEST_F(QuitTest, QuitAsksTheRunningEngineToStop) {
  // Checked first so that the later true can be put down to Quit.
  EXPECT_FALSE(engine->QuitRequested());
  Application::Quit();
  EXPECT_TRUE(engine->QuitRequested());
}

TEST(ApplicationQuit, WithoutAnEngineIsIgnored) {
  ScopedLogCapture log;
  Application::Quit();
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Quit requested with no engine running"));
}

}  // namespace
}  // namespace airtime
