// The rating dialog and a cross-promotion panel configured by a scene file: fields by their names,
// enum members by name, and star and open buttons bound to the dialog's operations.

#include <gtest/gtest.h>

#include "engagement/quon_cross_promotion.h"
#include "engagement/rate_us.h"
#include "engagement/register_engagement_components.h"
#include "packages/tweening/register_tweening_components.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "tests/engagement/engagement_fixture.h"

namespace airtime::testing {
namespace {

// One scene serves both tests. RatingStar 1 puts the two stars on either side of the threshold:
// star 1 leads to the thanks and star 2 to the rating request. Content starts inactive, so the
// stars and sub-panels that the dialog's fields and bindings name lie below an inactive object
// when the scene loads. Paths in the file start at Canvas, whereas Press takes them relative to
// it.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Open", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Canvas/Dialog", "component": "RateUs", "operation": "ShowRateUs", "arg": true}]}}]},
    {"name": "Dialog", "components": [{"type": "RateUs", "fields": {
        "TweenPanel": "Canvas/Dialog/Content/Panel", "_ease": "OutBounce", "RatingStar": 1,
        "Stars": ["Canvas/Dialog/Content/Panel/Star1", "Canvas/Dialog/Content/Panel/Star2"],
        "_RateUs": "Canvas/Dialog/Content/Panel/Rate", "_ThankYou": "Canvas/Dialog/Content/Panel/Thanks"}}],
     "children": [{"name": "Content", "active": false, "children": [{"name": "Panel", "children": [
        {"name": "Star1", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
            {"target": "Canvas/Dialog", "component": "RateUs", "operation": "OnclickStars", "arg": 1}]}}]},
        {"name": "Star2", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
            {"target": "Canvas/Dialog", "component": "RateUs", "operation": "OnclickStars", "arg": 2}]}}]},
        {"name": "Rate", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
            {"target": "Canvas/Dialog", "component": "RateUs", "operation": "Rated"}]}}]},
        {"name": "Thanks", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
            {"target": "Canvas/Dialog", "component": "RateUs", "operation": "ThankYou"}]}}]}]}]}]},
    {"name": "Promo", "components": [{"type": "Image"},
        {"type": "Quon_CrossPromotion", "fields": {"EnabePromotion": true, "Developr": "Mistrale", "PromoType": "Frame",
            "RepeatRate": 3, "PromotionPanel": "Canvas/Promo", "FramePanel": "Canvas/Promo/Frame",
            "BannerPanel": "Canvas/Promo/Banner", "Icon_frame": "Canvas/Promo/Frame", "Icon_banner": "Canvas/Promo/Banner",
            "Name_banner": "Canvas/Promo/Banner/Name"}},
        {"type": "Button", "fields": {"onClick": [{"target": "Canvas/Promo", "component": "Quon_CrossPromotion", "operation": "OpenPromoGame"}]}}],
     "children": [{"name": "Frame", "components": [{"type": "Image"}]},
                  {"name": "Banner", "components": [{"type": "Image"}], "children": [{"name": "Name", "components": [{"type": "Text"}]}]}]}
  ]}]})";

// Loads the menu from a real file and runs the one frame in which its components start. After that
// the dialog has set its Instance and hidden itself, and the panel has read its publisher's list.
class EngagementSceneFileTest : public EngagementTest {
 protected:
  EngagementSceneFileTest() {
    // The panel starts inside this constructor, so the shared list has to be empty before the
    // scene is loaded; a list left by another test would be used in place of Mistrale's.
    Quon_CrossPromotion::Initialized = false;
    Quon_CrossPromotion::PromoGames.clear();
    // The file names its components by type, so all three sets must be registered before LoadNow
    // builds the scene.
    RegisterUIComponents(registry);
    RegisterTweeningComponents(registry);
    RegisterEngagementComponents(registry);
    WriteFile(sceneDir.File("MainMenu.json"), kMenu);
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, sceneDir.Path().string()));
    engine->Scenes().SetBuildList({"MainMenu"});
    LoadNow("MainMenu");
    engine->RunFrame();
  }
  ~EngagementSceneFileTest() override {
    Quon_CrossPromotion::Initialized = false;
    Quon_CrossPromotion::PromoGames.clear();
  }
  void Press(const std::string& path) {
    Transform* target = engine->Find("Canvas")->GetTransform().Find(path);
    ASSERT_NE(target, nullptr) << path;
    // Presses the button directly instead of tapping a screen point, so the tests depend on the
    // bindings and not on layout.
    ASSERT_TRUE(target->Owner().GetComponent<Button>()->Press()) << path;
  }

  TempDir sceneDir;
  ComponentRegistry registry;
};

TEST_F(EngagementSceneFileTest, TheDialogWorksFromItsBindings) {
  RateUs* dialog = RateUs::Instance.Get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->RatingStar, 1);
  ASSERT_EQ(dialog->Stars.size(), 2u);
  Press("Open");
  // Half a second is enough for the dialog's opening animation, and after a choice for the one
  // star to fill.
  RunGameSeconds(0.5);
  Press("Dialog/Content/Panel/Star1");
  EXPECT_TRUE(dialog->_ThankYou->ActiveSelf()) << "one star is not above a threshold of 1";
  RunGameSeconds(0.5);
  EXPECT_EQ(dialog->Stars[0]->FillAmount(), 1.0f);
  Press("Dialog/Content/Panel/Thanks");
  EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
  // Closing through the thanks stores nothing, and that is why the dialog can be opened a second
  // time below.
  EXPECT_FALSE(Preferences::HasKey("RateUs"));
  Press("Open");
  RunGameSeconds(0.5);
  Press("Dialog/Content/Panel/Star2");
  EXPECT_TRUE(dialog->_RateUs->ActiveSelf());
  Press("Dialog/Content/Panel/Rate");
  // The Rated binding has no argument, unlike the star bindings, so this also covers an operation
  // called without one.
  EXPECT_EQ(Preferences::GetInt("RateUs"), 1);
}

TEST_F(EngagementSceneFileTest, ThePanelReadsItsPublisherAndOpensTheShownGame) {
  auto* panel = engine->FindObjectOfType<Quon_CrossPromotion>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Developr, Developers::Mistrale);
  EXPECT_EQ(panel->PromoType, Promo::Frame);
  ASSERT_FALSE(Quon_CrossPromotion::PromoGames.empty());
  // This fixture sets no resources folder of its own, so the list is the shipped Mistrale file.
  // Moving another game to the top of that file changes the id expected here and in the link
  // below.
  EXPECT_EQ(Quon_CrossPromotion::PromoGames[0].BundleID, "com.mistrale.windmillvalley");
  // The first game appears after one second. With RepeatRate 3 the second would follow at 4 s, so
  // the press still meets the first.
  RunGameSeconds(1);
  Press("Promo");
  ASSERT_EQ(urls->launched.size(), 1u);
  EXPECT_EQ(urls->launched[0], "https://play.google.com/store/apps/details?id=com.mistrale.windmillvalley");
}

}  // namespace
}  // namespace airtime::testing
