// A test interstitial over the main menu (from the game's scene file) in a real window, written as
// a screenshot and probed at a few pixels; then closed, leaving the menu with its test banner.
// Runs under tests/run-windowed.sh.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "ads/admob_ads_controller.h"
#include "ads/quon_ads_manager.h"
#include "app/game_types.h"
#include "packages/admob/ad_network.h"
#include "platform/core/engine.h"
#include "platform/present/sdl/sdl_front_end.h"
#include "platform/present/sdl/windowed_present.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/screen.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/json_scene_source.h"
#include "platform/services/application.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "tests/support/test_env.h"
#include "tests/support/window_shot.h"

namespace airtime::testing {
namespace {

class InterstitialScreenshotTest : public WindowShotTest {
 protected:
  void SetUp() override {
    admob::AdNetwork::Reset();
    WindowShotTest::SetUp();
    if (IsSkipped()) return;
    RegisterGameTypes(registry, AIRTIME_ASSET_DIR);
  }
  void TearDown() override {
    WindowShotTest::TearDown();
    admob::AdNetwork::Reset();
  }

  ScopedApplicationSettings online{[] {
    ApplicationSettings s;
    s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    return s;
  }()};
};

TEST_F(InterstitialScreenshotTest, ATestInterstitialCoversTheMainMenuUntilClosed) {
  engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, std::string(AIRTIME_ASSET_DIR) + "/scenes"));
  engine->Scenes().SetBuildList({"MainMenu"});
  ASSERT_TRUE(engine->Scenes().LoadSceneNow("MainMenu"));
  for (int i = 0; i < 120 && !AdmobAdsController::Instance()->IsInterstitialLoaded(); ++i) Frames(1);
  ASSERT_TRUE(AdmobAdsController::Instance()->IsInterstitialLoaded()) << "the controller loads one at its start";
  Quon_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
  Frames(3);
  Shoot("interstitial_over_main_menu");

  Rgb shade = At(40, 360);  // the dark backdrop over the menu's left edge
  EXPECT_LT(shade.r + shade.g + shade.b, 120) << path;
  Rgb creative = At(640, 250);  // the blue test creative, above its labels
  EXPECT_GT(creative.b, creative.r + 80) << path;
  Rgb close = At(1190, 30);  // the light close button at the top right
  EXPECT_GT(close.r, 200) << path;
  EXPECT_GT(close.b, 200) << path;
  Rgb top = At(640, 8);  // the menu's banner is covered too
  EXPECT_LT(top.r + top.g + top.b, 120) << path;

  GameObject* closeObject = engine->Find("Close");
  ASSERT_NE(closeObject, nullptr);
  ASSERT_TRUE(closeObject->GetComponent<Button>()->Press());
  Frames(3);
  Shoot("banner_over_main_menu");
  Rgb banner = At(640, 8);  // the yellow test banner strip at the top
  EXPECT_GT(banner.r, 200) << path;
  EXPECT_LT(banner.b, 120) << path;
  EXPECT_TRUE(log->Contains("Interstitial Closed event received."));
}

}  // namespace
}  // namespace airtime::testing
