// The consent dialog (from the game's scene file) and the rating dialog drawn in a real window,
// written as screenshots and probed at a few pixels. Runs under tests/run-windowed.sh.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <optional>

#include "engagement/quon_consent_script.h"
#include "engagement/rate_us.h"
#include "engagement/register_engagement_components.h"
#include "platform/present/sdl/sdl_front_end.h"
#include "platform/present/sdl/windowed_present.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/register_ui_components.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/text.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "tests/support/test_env.h"
#include "tests/support/window_shot.h"

namespace airtime::testing {
namespace {

// Both tests let the engine draw real frames, save a screenshot and probe single points of it. The
// probes compare colour channels with a wide margin instead of exact values, so small differences
// in drawing do not matter.
class DialogScreenshotTest : public WindowShotTest {
 protected:
  void SetUp() override {
    WindowShotTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself.
    if (IsSkipped()) return;
    RegisterUIComponents(registry);
    RegisterEngagementComponents(registry);
  }
};

TEST_F(DialogScreenshotTest, ConsentDialogOnFirstStart) {
  // Reads the shipped scene folder directly. Nobody answers the dialog here, so the follow-up
  // scene is listed but not reached.
  engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
  engine->Scenes().SetBuildList({"Consent", "SplashScreen"});
  ASSERT_TRUE(engine->Scenes().LoadSceneNow("Consent"));
  engine->RunFrames(3);
  Shoot("consent_dialog");
  Rgb window = At(0.5f, 0.62f);  // the light window, below the message
  EXPECT_GT(window.r, 200);
  EXPECT_GT(window.g, 200);
  Rgb yes = At(0.42f, 0.73f);  // the green Yes button
  EXPECT_GT(yes.g, yes.r + 40) << path;
  Rgb no = At(0.58f, 0.73f);  // the red No button
  EXPECT_GT(no.r, no.g + 60) << path;
}

TEST_F(DialogScreenshotTest, RatingDialogWithFourStarsAskingForAStoreRating) {
  auto source = std::make_shared<CodeSceneSource>();
  source->Register("Menu", [](Scene& scene) {
    // Everything is anchored to the centre of its parent, with y counting upwards. Without a
    // colour the object gets no Image, which is used for the dialog root and for objects that
    // carry text.
    auto add = [&scene](const char* name, GameObject* parent, Vector2 position, Vector2 size,
                        std::optional<Color> colour) {
      GameObject* o = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
      o->AddComponent<RectTransform>()->SetAnchored({0.5f, 0.5f}, position, size);
      if (colour) o->AddComponent<Image>()->color = *colour;
      return o;
    };
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
    add("Background", canvas, {0, 0}, {4000, 4000}, Color::FromBytes(20, 33, 61));
    GameObject* dialogObject = add("Dialog", canvas, {0, 0}, {1280, 720}, std::nullopt);
    auto* dialog = dialogObject->AddComponent<RateUs>();
    GameObject* content = add("Content", dialogObject, {0, 0}, {1280, 720}, Color::FromBytes(0, 0, 0, 160));
    GameObject* panel = add("Panel", content, {0, 0}, {820, 480}, Color::FromBytes(244, 241, 232));
    dialog->TweenPanel = panel;
    GameObject* title = add("Title", panel, {0, 170}, {800, 80}, std::nullopt);
    Text* text = title->AddComponent<Text>();
    text->text = "Enjoying Airtime?";
    text->fontSize = 52;
    text->color = Color::FromBytes(29, 36, 51);
    for (int i = 0; i < 5; ++i) {
      Vector2 at{-280.0f + 140 * i, 30};
      // Each star is a grey square with a yellow one on top in the same place. The yellow one
      // starts with fill amount 0, so the grey shows until the star is filled.
      add("StarBack", panel, at, {110, 110}, Color::FromBytes(201, 196, 184));
      GameObject* star = add("Star", panel, at, {110, 110}, Color::FromBytes(242, 180, 22));
      Image* image = star->GetComponent<Image>();
      image->type = ImageType::Filled;
      image->SetFillAmount(0);
      dialog->Stars.push_back(image);
    }
    GameObject* rate = add("RateUs", panel, {0, -150}, {420, 100}, Color::FromBytes(46, 158, 79));
    Text* rateText = add("Label", rate, {0, 0}, {420, 100}, std::nullopt)->AddComponent<Text>();
    rateText->text = "RATE US";
    rateText->fontSize = 44;
    dialog->_RateUs = rate;
    GameObject* thanks = add("ThankYou", panel, {0, -150}, {600, 100}, std::nullopt);
    thanks->AddComponent<Text>()->text = "Thank you!";
    dialog->_ThankYou = thanks;
  });
  engine->Scenes().SetSource(source);
  engine->Scenes().SetBuildList({"Menu"});
  ASSERT_TRUE(engine->Scenes().LoadSceneNow("Menu"));
  engine->RunFrame();
  // Instance is usable because the frame above has started the dialog, which also hid it.
  RateUs::Instance->ShowRateUs(true);
  // Fixed steps make the picture independent of drawing speed: 30 frames are 0.5 s, past the 0.25
  // s pop, and the 40 after the choice are about 0.67 s, past the 0.4 s that four stars need.
  for (int i = 0; i < 30; ++i) engine->RunFrame(1.0 / 60);
  RateUs::Instance->OnclickStars(4);
  for (int i = 0; i < 40; ++i) engine->RunFrame(1.0 / 60);
  Shoot("rating_dialog");
  // The stars lie 30 above the centre, but At counts y from the top, hence the minus sign.
  // Dividing by the window size takes one layout unit as one pixel.
  auto starAt = [&](int i) { return At(0.5f + (-280.0f + 140 * i) / kWidth, 0.5f - 30.0f / kHeight); };
  // Yellow has red 220 above blue (242 and 22) and grey only 17 (201 and 184), so the limits 100
  // here and 40 below separate them clearly.
  for (int i = 0; i < 4; ++i) EXPECT_GT(starAt(i).r, starAt(i).b + 100) << "star " << i + 1 << " is filled";
  Rgb empty = starAt(4);
  EXPECT_LT(std::abs(empty.r - empty.b), 40) << "star 5 stays grey";
  // The button reaches 210 to the left of its centre, so 170 is still inside it and clear of the
  // text. Its green is 112 above its red, while the bare panel behind it has slightly more red
  // than green and would fail.
  Rgb rate = At(0.5f - 170.0f / kWidth, 0.5f + 150.0f / kHeight);  // left of the label
  EXPECT_GT(rate.g, rate.r + 40) << "the store request is shown";
}

}  // namespace
}  // namespace airtime::testing
