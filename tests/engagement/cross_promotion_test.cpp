/*
 * Tests the cross-promotion panel and the reader of the publisher files behind it. The fixture
 * builds a temporary resources folder with two publishers, and MakePanel wires a panel whose
 * rotation is then followed by stepping game time from the moment Start returns. The game list and
 * its Initialized flag are static and shared by all panels, so the fixture resets them around each
 * test. The table of broken files calls ReadPublisherGames directly, without a panel, and the last
 * test reads the shipped lists.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engagement/publisher_file.h"
#include "engagement/quon_cross_promotion.h"
#include "platform/services/application.h"
#include "platform/services/store_links.h"
#include "platform/storage/resources.h"
#include "tests/engagement/engagement_fixture.h"

namespace airtime::testing {
namespace {

// The values go in unescaped, so a name with an ampersand or an angle bracket would make the XML
// malformed.
std::string GameXml(const std::string& name, const std::string& bundle, const std::string& app) {
  return "<game><name>" + name + "</name><bundleid>" + bundle + "</bundleid><appid>" + app + "</appid></game>";
}

// Ends exactly at the closing root tag, so a test can append a comment and make that the last node
// of the document.
const std::string kThreeGames = "<?xml version=\"1.0\"?>\n<games>" + GameXml("One", "com.test.one", "1") +
                                GameXml("Two", "com.test.two", "2") + GameXml("Three", "com.test.three", "3") +
                                "</games>";

// Publisher files and icons in a resources folder of the test's own; the process-wide list unread.
class CrossPromotionTest : public EngagementTest {
 protected:
  // The static list outlives a test, so it is emptied here as well as in the destructor; otherwise
  // a panel would take over the games of whichever test ran before it.
  CrossPromotionTest() {
    Quon_CrossPromotion::Initialized = false;
    Quon_CrossPromotion::PromoGames.clear();
    Resources::SetRoot(resources.Path().string());
    std::filesystem::create_directories(resources.Path() / "CrossPromotion/Developers");
    WritePublisher("Halvenor", kThreeGames);
    WritePublisher("Quillet", "<games>" + GameXml("Other", "com.test.other", "9") + "</games>");
    // Only Halvenor's three games get icons. The Quillet folder has none, which the missing-icon
    // test relies on.
    for (const char* bundle : {"com.test.one", "com.test.two", "com.test.three"}) AddIcon("Halvenor", bundle);
    AddScene("MainMenu", [](Scene&) {});
    LoadNow("MainMenu");
  }
  ~CrossPromotionTest() override {
    Resources::SetRoot("");
    Quon_CrossPromotion::Initialized = false;
    Quon_CrossPromotion::PromoGames.clear();
  }

  // Writing a publisher again before a panel starts replaces the default list from the
  // constructor.
  void WritePublisher(const std::string& name, const std::string& xml) {
    WriteFile((resources.Path() / "CrossPromotion/Developers" / (name + ".xml")).string(), xml);
  }
  void AddIcon(const std::string& publisher, const std::string& bundle) {
    std::filesystem::path dir = resources.Path() / "CrossPromotion/Icons" / publisher;
    std::filesystem::create_directories(dir);
    // One shipped image serves for every bundle id, since the tests look at the sprite's path or
    // presence and not its pixels. copy_file throws if the target exists, so a bundle can be added
    // once per publisher.
    std::filesystem::copy_file(
        std::string(AIRTIME_ASSET_DIR) + "/Resources/CrossPromotion/Icons/Halvenor/com.halvenor.skyferry.png",
        dir / (bundle + ".png"));
  }

  // A panel with both layouts; it starts on the next frame.
  Quon_CrossPromotion* MakePanel(Developers developer, Promo type, bool enabled = true) {
    // The counter keeps canvas names distinct when a test makes two panels.
    GameObject* canvas = MakeCanvas("Canvas" + std::to_string(++panels));
    GameObject* promotion = MakeButton("Promotion", canvas, {0.5f, 0.5f}, {0, 0}, {400, 120});
    auto* panel = promotion->AddComponent<Quon_CrossPromotion>();
    // The fields can be filled after AddComponent because the component starts only with the next
    // frame. Running a frame before they are set would start the panel unconfigured.
    panel->EnabePromotion = enabled;
    panel->Developr = developer;
    panel->PromoType = type;
    panel->PromotionPanel = promotion;
    panel->BannerPanel = MakeImage("Banner", promotion, {0.5f, 0.5f}, {0, 0}, {400, 120});
    panel->FramePanel = MakeImage("Frame", promotion, {0.5f, 0.5f}, {0, 0}, {120, 120});
    panel->Icon_banner = panel->BannerPanel->GetComponent<Image>();
    panel->Icon_frame = panel->FramePanel->GetComponent<Image>();
    GameObject* name = ActiveScene().CreateObject("Name", &panel->BannerPanel->GetTransform());
    panel->Name_banner = name->AddComponent<Text>();
    // A marker that no game is called, so a test can tell that the panel has not written the name
    // yet.
    panel->Name_banner->text = "untouched";
    promotion->GetComponent<Button>()->onClick.AddListener([panel] { panel->OpenPromoGame(); }, panel);
    return panel;
  }
  // Starts the panel and returns the game time at which it started.
  double Start() {
    engine->RunFrame();
    return Time::GameTime();
  }
  // The small tolerance keeps rounding in the summed frame times from costing one frame too many
  // at the target time.
  void RunUntil(double gameTime) {
    while (Time::GameTime() < gameTime - 1e-6) engine->RunFrame();
  }
  static std::string Link(const std::string& bundle) { return StoreWebPage(bundle, Application::Settings().storeHost); }

  TempDir resources;
  int panels = 0;
};

TEST_F(CrossPromotionTest, BannerShowsTheGamesInFileOrderEveryRepeatRateAfterTheFirstSecond) {
  Quon_CrossPromotion* panel = MakePanel(Developers::Halvenor, Promo::Banner);
  double start = Start();
  EXPECT_TRUE(panel->BannerPanel->ActiveSelf());
  EXPECT_FALSE(panel->FramePanel->ActiveSelf());
  RunUntil(start + 0.95);
  EXPECT_EQ(panel->Name_banner->text, "untouched");
  EXPECT_TRUE(panel->promoLink.empty());

  // The first game comes at 1 s and the next ones 5 s apart, with RepeatRate left at its default:
  // 1, 6 and 11 s. At 16 s the three games are used up and the list starts over with One.
  struct Step {
    double at;
    const char* name;
    const char* bundle;
  } steps[] = {{1, "One", "com.test.one"},
               {6, "Two", "com.test.two"},
               {11, "Three", "com.test.three"},
               {16, "One", "com.test.one"}};
  for (const Step& step : steps) {
    RunUntil(start + step.at - 0.05);
    // Neighbouring steps have different names, so a change that came too early would already show
    // this name 0.05 s before its time.
    EXPECT_NE(panel->Name_banner->text, step.name) << "just before " << step.at << " s";
    RunUntil(start + step.at);
    EXPECT_EQ(panel->Name_banner->text, step.name) << step.at << " s";
    EXPECT_EQ(panel->promoLink, Link(step.bundle));
    ASSERT_NE(panel->Icon_banner->sprite, nullptr);
    EXPECT_EQ(panel->Icon_banner->sprite->Path(), "CrossPromotion/Icons/Halvenor/" + std::string(step.bundle));
  }
}

TEST_F(CrossPromotionTest, FrameModeSetsOnlyTheFrameIcon) {
  Quon_CrossPromotion* panel = MakePanel(Developers::Halvenor, Promo::Frame);
  // One second after the start is the moment of the first game, so the name and banner icon had
  // their chance to be set and must still be untouched.
  RunUntil(Start() + 1);
  EXPECT_TRUE(panel->FramePanel->ActiveSelf());
  EXPECT_FALSE(panel->BannerPanel->ActiveSelf());
  EXPECT_EQ(panel->Name_banner->text, "untouched");
  EXPECT_EQ(panel->Icon_banner->sprite, nullptr);
  ASSERT_NE(panel->Icon_frame->sprite, nullptr);
  EXPECT_EQ(panel->promoLink, Link("com.test.one"));
}

TEST_F(CrossPromotionTest, AClickOpensTheShownGameButNothingBeforeTheFirstGame) {
  Quon_CrossPromotion* panel = MakePanel(Developers::Halvenor, Promo::Banner);
  double start = Start();
  Vector2 centre = panel->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
  // Less than a second has passed and no game is shown yet, so the tap may only leave a log
  // message.
  Tap(centre);
  EXPECT_TRUE(log->Contains(LogLevel::Info, "promo link"));
  EXPECT_TRUE(urls->launched.empty());
  // At 6 s the rotation has moved from One to Two, so the link opened must be that of the game on
  // show and not of the first in the list.
  RunUntil(start + 6);
  Tap(centre);
  ASSERT_EQ(urls->launched.size(), 1u);
  EXPECT_EQ(urls->launched[0], Link("com.test.two"));
}

TEST_F(CrossPromotionTest, LaterPanelsShareTheListTheFirstPanelRead) {
  // This panel is disabled but still reads Halvenor's three games. The later one names Quillet,
  // whose file has a single game called Other, so a size of 3 and the name One show that the first
  // list was kept.
  MakePanel(Developers::Halvenor, Promo::Banner, /*enabled=*/false);
  Start();
  Quon_CrossPromotion* later = MakePanel(Developers::Quillet, Promo::Banner);
  RunUntil(Start() + 1);
  ASSERT_EQ(Quon_CrossPromotion::PromoGames.size(), 3u);
  EXPECT_EQ(later->Name_banner->text, "One");
  EXPECT_FALSE(later->DeveloperFile) << "the later panel read nothing";
}

TEST_F(CrossPromotionTest, ADisabledFirstPanelStillReadsTheFileAndHidesItself) {
  Quon_CrossPromotion* panel = MakePanel(Developers::Halvenor, Promo::Banner, /*enabled=*/false);
  Start();
  EXPECT_TRUE(Quon_CrossPromotion::Initialized);
  ASSERT_EQ(Quon_CrossPromotion::PromoGames.size(), 3u);
  EXPECT_EQ(Quon_CrossPromotion::PromoGames[1].Name, "Two");
  EXPECT_EQ(Quon_CrossPromotion::PromoGames[1].AppID, "2");
  EXPECT_FALSE(panel->PromotionPanel->ActiveSelf());
  // The rotation is looked up by its method name, so renaming RepeatPromo would make this check
  // pass for the wrong reason.
  EXPECT_FALSE(panel->IsInvoking("RepeatPromo"));
}

TEST_F(CrossPromotionTest, UnusableFilesAndGamesAreReportedAndTheRestKept) {
  // Errors about the file as a whole leave no games, while an error about one entry drops just
  // that entry. The number in a message is the node's position in the list counted from 1,
  // comments included: a comment ahead of One is reported as game 1, and One is still kept.
  struct Case {
    const char* what;
    std::optional<std::string> xml;  // nullopt: no file at all
    std::vector<std::string> names;  // the games kept
    const char* error;
  } cases[] = {
      {"root followed by a comment", kThreeGames + "<!-- end -->", {}, "the last node is not the game list"},
      {"missing file", std::nullopt, {}, "CrossPromotion/Developers/Halvenor is missing"},
      {"not well-formed", "<games><game><name>One</name></games>", {}, "CrossPromotion/Developers/Halvenor: line 1"},
      {"empty file", "", {}, "CrossPromotion/Developers/Halvenor"},
      {"game without appid",
       "<games>" + GameXml("One", "com.test.one", "1") +
           "<game><name>Two</name><bundleid>com.test.two</bundleid></game>" + GameXml("Three", "com.test.three", "3") +
           "</games>",
       {"One", "Three"},
       "game 2 has no <appid> element"},
      {"comment in the list",
       "<games><!-- soon -->" + GameXml("One", "com.test.one", "1") + "</games>",
       {"One"},
       "game 1 is not an element"},
      {"bundle id leaving its folder",
       "<games>" + GameXml("Bad", "../../x", "1") + GameXml("Two", "com.test.two", "2") + "</games>",
       {"Two"},
       "game 1 has the bundle id \"../../x\""},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that an error from an earlier one cannot satisfy this one's check.
    log->Clear();
    std::optional<TextAsset> file;
    // Without xml the optional stays empty, which is the missing file. An empty string is a
    // different case: a file that exists and has no content.
    if (c.xml) file = TextAsset{"CrossPromotion/Developers/Halvenor", *c.xml};
    std::vector<Games> games = ReadPublisherGames(file, Developers::Halvenor);
    std::vector<std::string> names;
    for (const Games& g : games) names.push_back(g.Name);
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.error))
        << c.what << ": " << (log->Entries().empty() ? "" : log->Entries()[0].text);
  }
}

TEST_F(CrossPromotionTest, WithNoUsableGamesTheRotationChangesNothing) {
  // Replaced before the panel's first frame, because the file is read when the panel starts.
  WritePublisher("Halvenor", kThreeGames + "<!-- trailing -->");
  Quon_CrossPromotion* panel = MakePanel(Developers::Halvenor, Promo::Banner);
  // Twelve seconds cover the moments 1, 6 and 11 s at which a usable list would have changed the
  // panel.
  RunUntil(Start() + 12);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "CrossPromotion/Developers/Halvenor"));
  EXPECT_TRUE(Quon_CrossPromotion::PromoGames.empty());
  EXPECT_EQ(panel->Name_banner->text, "untouched");
  EXPECT_TRUE(panel->promoLink.empty());
  panel->OpenPromoGame();
  EXPECT_TRUE(urls->launched.empty());
}

TEST_F(CrossPromotionTest, AMissingIconKeepsTheGameWithoutASprite) {
  WritePublisher("Quillet", "<games>" + GameXml(" Spaced ", "com.test.noicon", "7") + "</games>");
  std::vector<Games> games =
      ReadPublisherGames(Resources::LoadText(PublisherFilePath(Developers::Quillet)), Developers::Quillet);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].Name, " Spaced ") << "text is taken untrimmed";
  EXPECT_EQ(games[0].Icon, nullptr);
}

// Runs without the fixture's temporary resources folder, so the shipped lists and icons are read.
// Walking the enum's entries brings a newly added publisher under test without a change here.
TEST(ShippedPublisherFilesTest, EveryPublisherListsGamesWithIcons) {
  ScopedLogCapture log;
  for (const auto& entry : EnumNames<Developers>::kEntries) {
    std::vector<Games> games = ReadPublisherGames(Resources::LoadText(PublisherFilePath(entry.value)), entry.value);
    EXPECT_GE(games.size(), 3u) << entry.name;
    for (const Games& game : games) EXPECT_NE(game.Icon, nullptr) << entry.name << " " << game.BundleID;
  }
  // The streamed entry is evaluated only when the expectation fails, so index 0 is not touched on
  // an empty log.
  EXPECT_TRUE(log->Entries().empty()) << log->Entries()[0].text;
}

}  // namespace
}  // namespace airtime::testing
