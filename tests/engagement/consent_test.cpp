/*
 * Drives the shipped consent scene through a headless engine and checks what each answer stores,
 * which scene follows and which pages are launched. The fixture copies the scene file beside an
 * empty follow-up scene, StartGame loads it and runs one frame, and Click presses a button found
 * by name. Only the stored IsFirsttime preference carries an answer from one StartGame to the
 * next. The change of scene is looked for after a further frame.
 */
#include <gtest/gtest.h>

#include "engagement/quon_consent_script.h"
#include "engagement/register_engagement_components.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "tests/engagement/engagement_fixture.h"

namespace airtime::testing {
namespace {

// The game's own consent scene, built from its file, before a stand-in splash scene.
class ConsentTest : public EngagementTest {
 protected:
  ConsentTest() {
    RegisterUIComponents(registry);
    RegisterEngagementComponents(registry);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, sceneDir.Path().string()));
    engine->Scenes().SetBuildList({"Consent", "SplashScreen"});
    // Copied from the asset folder for each test, so an edit of the shipped scene is tested
    // without a second copy to keep in step.
    WriteFile(sceneDir.File("Consent.json"), ReadFile(std::string(AIRTIME_ASSET_DIR) + "/scenes/Consent.json"));
    WriteFile(sceneDir.File("SplashScreen.json"), R"({"objects": []})");
  }

  // A start of the game: the consent scene loads and its components start.
  void StartGame() {
    LoadNow("Consent");
    engine->RunFrame();
  }
  Quon_ConsentScript* Consent() { return engine->FindObjectOfType<Quon_ConsentScript>(); }
  // Evaluated from the left, so a scene without a consent object or an unset dialog counts as not
  // shown instead of being dereferenced.
  bool DialogShown() { return Consent() && Consent()->dialog && Consent()->dialog->ActiveInHierarchy(); }
  void Click(const std::string& button) {
    GameObject* object = engine->Find(button);
    ASSERT_NE(object, nullptr) << button;
    ASSERT_TRUE(object->GetComponent<Button>()->Press()) << button;
  }

  TempDir sceneDir;
  ComponentRegistry registry;
};

TEST_F(ConsentTest, FirstStartShowsTheDialogAndYesIsRememberedForEveryLaterStart) {
  StartGame();
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(Consent()->dialog->Name(), "Dialog");
  Click("Yes");
  EXPECT_EQ(Preferences::GetInt("IsFirsttime"), 1);
  EXPECT_FALSE(DialogShown());
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "SplashScreen");

  StartGame();
  EXPECT_FALSE(DialogShown());
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "SplashScreen") << "an earlier Yes goes straight on";
  EXPECT_TRUE(urls->launched.empty());
}

TEST_F(ConsentTest, NoGoesOnWithoutStoringSoTheDialogComesBack) {
  StartGame();
  Click("No");
  EXPECT_FALSE(Preferences::HasKey("IsFirsttime"));
  engine->RunFrame();
  EXPECT_EQ(engine->Scenes().ActiveName(), "SplashScreen");
  StartGame();
  EXPECT_TRUE(DialogShown());
}

TEST_F(ConsentTest, LinksOpenTheirHttpsPagesAndLeaveTheDialogOpen) {
  StartGame();
  Click("PrivacyPolicy");
  Click("Terms");
  // Spare frames give an unwanted scene change time to happen before the active scene is checked.
  engine->RunFrames(3);
  ASSERT_EQ(urls->launched.size(), 2u);
  EXPECT_EQ(urls->launched[0], Consent()->PrivacyPolicyLink);
  EXPECT_EQ(urls->launched[1], Consent()->TermConditionsLink);
  // With start position 0, rfind can match only at index 0, which makes this a starts-with test.
  for (const std::string& url : urls->launched) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(engine->Scenes().ActiveName(), "Consent");
  EXPECT_FALSE(Preferences::HasKey("IsFirsttime"));
}

}  // namespace
}  // namespace airtime::testing
