/*
 * Checks which addresses OpenURL passes on and which it refuses, without starting a real browser.
 * The fixture swaps in a launcher that records addresses, and a log capture shows the reason for a
 * refusal. The tests then compare both sides: a refused address leaves a log line and no launch,
 * an accepted one is recorded in call order. Store links and plain http: additionally depend on
 * the application settings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/application.h"
#include "platform/services/store_links.h"
#include "platform/services/url_launcher.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

class OpenUrlTest : public ::testing::Test {
 protected:
  // Members are initialised before the constructor body runs, so the recording launcher already
  // exists when it is installed here.
  OpenUrlTest() : settings(ApplicationSettings{}) { SetUrlLauncher(launcher); }
  ~OpenUrlTest() override { SetUrlLauncher(nullptr); }

  ScopedApplicationSettings settings;
  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
  ScopedLogCapture log;
};

struct Refused {
  std::string url;
  const char* reason;
};

TEST_F(OpenUrlTest, RefusedAddressesStartNothing) {
  // The reason is a fragment that must occur in the log line, and it also pins the order of
  // checks: "javascript:alert(1)" is refused for its '(' and not for its scheme. The long address
  // has 20 + 10240 = 10260 characters against a limit of 2048. The non-ASCII host is split into
  // two literals because a hex escape takes in as many hex digits as follow, and the 'c' of "cher"
  // is one.
  const Refused cases[] = {
      {"file:///etc/passwd", "the scheme \"file:\" is not allowed"},
      {"javascript://alert", "the scheme \"javascript:\" is not allowed"},
      {"javascript:alert(1)", "the character '('"},
      {"smb://server/share", "the scheme \"smb:\" is not allowed"},
      {"http://example.com/", "plain http: is not allowed"},
      {"https://example.com/;rm", "the character ';'"},
      {"https://example.com/`id`", "the character '`'"},
      {"https://example.com/$(id)", "the character '$'"},
      {"https://example.com/|cat", "the character '|'"},
      {"https://example.com/>out", "the character '>'"},
      {"https://example.com/\"x\"", "the character '\"'"},
      {"https://example.com/'x'", "the character '''"},
      {"https://example.com/a\\b", "the character '\\'"},
      {"https://example.com/a b", "a space"},
      {"https://example.com/\n--help", "a control character"},
      {"https://example.com/\t", "a control character"},
      {"-https://example.com/", "starts with '-'"},
      {"--help", "starts with '-'"},
      {"https://example.com/" + std::string(10 * 1024, 'a'), "over the limit of 2048"},
      {"https://b\xC3\xBC"
       "cher.example/",
       "non-ASCII"},
      {"https://user@example.com/", "user name"},
      {"https://%65xample.com/", "its host has a character"},
      {"https:///path", "no host"},
      {"https://-x.com/", "starts with '-' or '.'"},
      {"https://example.com:80x/", "port is not a number"},
      {"https://example.com/%zz", "'%'"},
      {"example.com", "no scheme://"},
      {"", "is empty"},
      {"market://search?q=cars", "only market://details"},
      {"market://details?id=", "app id"},
      {"market://details?id=com.x&y=1", "app id"},
  };
  for (const auto& c : cases) {
    // Cleared in every round so that the single entry expected next belongs to this address.
    log->Clear();
    EXPECT_FALSE(Application::OpenURL(c.url)) << c.url;
    // ASSERT, not EXPECT, because the next line reads entry 0.
    ASSERT_EQ(log->Entries().size(), 1u) << c.url;
    const std::string line = log->Entries()[0].text;
    EXPECT_EQ(line.rfind("Refused to open URL \"", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    // The 10260-character address must be shortened in the log, and the line break in another one
    // must not split the entry in two.
    EXPECT_LT(line.size(), 300u);
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(OpenUrlTest, WellFormedAddressesReachTheLauncherUnchanged) {
  const std::string cases[] = {
      "https://example.com",
      "https://example.com/privacy-policy.html",
      "HTTPS://Example.com:8443/a/b?x=1&y=%20#top",
      StoreWebPage("com.maker.game", "play.google.com"),
  };
  for (const auto& url : cases) EXPECT_TRUE(Application::OpenURL(url)) << url;
  EXPECT_EQ(launcher->launched, std::vector<std::string>(std::begin(cases), std::end(cases)));
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(OpenUrlTest, StoreLinkBecomesTheWebPageWithoutAStoreApplication) {
  ApplicationSettings s;
  s.storeHost = "store.example.org";
  // Configure takes a whole settings object, so the test changes s and passes it again for each of
  // its three stages: no store application, which gives the web page on storeHost; an application
  // available, which keeps the market: link; and a host that cannot form a valid address, which
  // gives a refusal and an error in the log. Two launches are therefore expected from three calls.
  Application::Configure(s);
  EXPECT_TRUE(Application::OpenURL(StoreAppLink(Application::Identifier())));
  s.storeAppAvailable = true;
  Application::Configure(s);
  EXPECT_TRUE(Application::OpenURL("market://details?id=com.maker.game"));
  s.storeAppAvailable = false;
  s.storeHost = "evil host;";
  Application::Configure(s);
  EXPECT_FALSE(Application::OpenURL("market://details?id=com.maker.game"));
  EXPECT_EQ(launcher->launched,
            (std::vector<std::string>{"https://store.example.org/store/apps/details?id=com.airtime.stunts",
                                      "market://details?id=com.maker.game"}));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "store host setting"));
}

TEST_F(OpenUrlTest, HttpOnlyWhenTheSettingAllowsIt) {
  ApplicationSettings s;
  s.allowHttp = true;
  Application::Configure(s);
  EXPECT_TRUE(Application::OpenURL("http://example.com/"));
  // allowHttp lifts the rule on the scheme and no other: the ';' is still refused.
  EXPECT_FALSE(Application::OpenURL("http://example.com/;x"));
  EXPECT_EQ(launcher->launched, std::vector<std::string>{"http://example.com/"});
}

}  // namespace
}  // namespace airtime
