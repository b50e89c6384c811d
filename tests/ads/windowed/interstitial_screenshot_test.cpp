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

namespace airtime::testing {
namespace {

struct Rgb {
  int r, g, b;
};

class InterstitialScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataDirectory::SetPath(data.Path().string());
    Preferences::Reload();
    admob::AdNetwork::Reset();
    EngineOptions options;
    options.headless = false;
    engine = std::make_unique<Engine>(options);
    WindowOptions window;
    window.width = 1280;
    window.height = 720;
    window.hidden = true;
    window.vsync = false;
    present = InstallWindowedPresent(*engine, window);
    if (!present.frontEnd) GTEST_SKIP() << "no OpenGL window here";
    RegisterGameTypes(registry, AIRTIME_ASSET_DIR);
    std::filesystem::create_directories(kShotDir);
  }
  void TearDown() override {
    engine.reset();
    admob::AdNetwork::Reset();
    Screen::ResetSize();
    DataDirectory::SetPath("");
    Preferences::Reload();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(1.0 / 60);
  }
  void Shoot(const std::string& name) {
    path = std::string(kShotDir) + "/" + name + ".png";
    ASSERT_TRUE(present.frontEnd->SaveScreenshot(path));
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr) << path;
    pixels.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
  }
  // A pixel at a point given in 1280x720 window pixels, y from the top.
  Rgb At(int x, int y) const {
    x = x * width / 1280;
    y = y * height / 720;
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }

  static constexpr const char* kShotDir = AIRTIME_SCREENSHOT_DIR;
  TempDir data;
  ScopedLogCapture log;
  ScopedApplicationSettings online{[] {
    ApplicationSettings s;
    s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    return s;
  }()};
  std::unique_ptr<Engine> engine;
  WindowedPresent present;
  ComponentRegistry registry;
  std::string path;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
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
