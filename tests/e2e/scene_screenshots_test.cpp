// A screenshot of every scene from its file, and of a level with the car in the air, drawn in a
// real window (under Xvfb, see tests/run-windowed.sh) on the fixed frame step so each run shows the
// same moment. Each must show a picture, not a blank or single-colour screen. With
// AIRTIME_SCREENSHOTS_DIR set, a 640x360 copy of each goes there (docs/screenshots for the README).

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "gameplay/driving/autopilot.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/present/sdl/sdl_front_end.h"
#include "platform/present/sdl/windowed_present.h"
#include "platform/present/ui/screen.h"
#include "platform/scene/json_scene_source.h"
#include "state/game_manager.h"
#include "tests/e2e/fresh_game.h"

namespace airtime {
namespace {

const std::string kAssets = AIRTIME_ASSET_DIR;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kReadmeWidth = 640, kReadmeHeight = 360;
constexpr float kStep = 1.0f / 60.0f;

struct Shot {
  const char* file;  // name of the PNG
  const char* scene;
  int level;       // GamePlay only: the level started as level selection would
  double seconds;  // game time run before the picture
};

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

class SceneScreenshots : public ::testing::Test {
 protected:
  SceneScreenshots() { RegisterGameTypes(registry, kAssets); }
  ~SceneScreenshots() override {
    if (engine) testing::FreshGame::Finish(*engine);
    engine.reset();
    Screen::ResetSize();
  }

  // False when no window can be opened here (the test is then skipped).
  bool Open() {
    EngineOptions options;
    options.headless = false;
    engine = std::make_unique<Engine>(options);
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    WindowOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.hidden = true;
    present = InstallWindowedPresent(*engine, window);
    if (!present.frontEnd) return false;
    std::string error;
    engine->Scenes().SetSource(std::make_shared<JsonSceneSource>(registry, kAssets + "/scenes"));
    engine->Scenes().SetBuildList(ReadBuildList(kAssets + "/scenes/build_list.json", error));
    return true;
  }

  void Start(const Shot& shot) {
    if (shot.level > 0) {
      GameManager& game = GameManager::Instance();
      game.CurrentMode = shot.level >= 36 ? 2 : 1;
      game.CurrentLevel = shot.level;
      game.SessionStatus = 1;
    }
    ASSERT_TRUE(engine->Scenes().LoadSceneNow(shot.scene)) << shot.scene;
  }

  void RunGameSeconds(double seconds) {
    for (int frames = static_cast<int>(seconds / kStep + 0.5); frames > 0; --frames) engine->RunFrame(kStep);
  }

  // Saves the window's picture under the test's directory, then checks it and keeps a copy.
  void Take(const std::string& file) {
    const std::string path = fresh.dataDir.File(file);
    ASSERT_TRUE(present.frontEnd->SaveScreenshot(path));
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    ASSERT_NE(data, nullptr) << path;
    picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    ExpectPicture(picture, file);
    KeepForReadme(picture, file);
  }

  // A drawn scene has many colours, and something beyond its background covers a fair part of it
  // (the splash, a logo on a plain ground, is the sparest: about 4 %).
  static void ExpectPicture(const Picture& picture, const std::string& file) {
    std::map<int, size_t> counts;  // colours at 4 bits per channel
    const size_t pixels = picture.rgb.size() / 3;
    for (size_t i = 0; i < pixels; ++i) {
      const unsigned char* p = &picture.rgb[i * 3];
      ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
    size_t most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    const double share = static_cast<double>(most) / static_cast<double>(pixels);
    std::printf("%s: %zu colours, the commonest on %.0f %% of the picture\n", file.c_str(), counts.size(), share * 100);
    EXPECT_GE(counts.size(), 24u) << file << " looks blank";
    EXPECT_LT(share, 0.98) << file << " is nearly one colour";
  }

  static void KeepForReadme(const Picture& picture, const std::string& file) {
    const char* dir = std::getenv("AIRTIME_SCREENSHOTS_DIR");
    if (!dir || !*dir) return;
    std::vector<unsigned char> small(static_cast<size_t>(kReadmeWidth) * kReadmeHeight * 3);
    ASSERT_TRUE(stbir_resize_uint8(picture.rgb.data(), picture.width, picture.height, 0, small.data(), kReadmeWidth,
                                   kReadmeHeight, 0, 3));
    const std::string out = std::string(dir) + "/" + file;
    ASSERT_TRUE(stbi_write_png(out.c_str(), kReadmeWidth, kReadmeHeight, 3, small.data(), kReadmeWidth * 3)) << out;
  }

  testing::FreshGame fresh;  // before the engine, gone after it
  ComponentRegistry registry;
  std::unique_ptr<Engine> engine;
  WindowedPresent present;
};

class EveryScene : public SceneScreenshots, public ::testing::WithParamInterface<Shot> {};

TEST_P(EveryScene, ShowsAPicture) {
  if (!Open()) GTEST_SKIP() << "no window system here; run through tests/run-windowed.sh";
  Start(GetParam());
  RunGameSeconds(GetParam().seconds);
  Take(GetParam().file);
}

// Times short of each scene moving on by itself (the splash waits 2 s; the consent dialog is up).
INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene,
                         ::testing::Values(Shot{"consent.png", "Consent", 0, 1.0},
                                           Shot{"splash.png", "SplashScreen", 0, 1.0},
                                           Shot{"main_menu.png", "MainMenu", 0, 1.0},
                                           Shot{"vehicle_selection.png", "PlayerSelection", 0, 1.5},
                                           Shot{"level_selection.png", "LevelSelection", 0, 1.0},
                                           Shot{"gameplay.png", "GamePlay", 1, 2.0}),
                         [](const auto& info) { return std::string(info.param.scene); });

// A level in flight, with the autopilot driving: the picture is taken once the car has been off
// the ground for the given number of frames. Level 4's long gap after a quarter of a second, with
// the ramp behind the car and the landing ahead; level 5's jump a third of a second in, the car
// high over the road and its shadow on the road below. (Level 1's small jump comes while the driving tips still cover
// half the screen.)
struct Flight {
  const char* name;
  const char* file;
  int level;
  int airFrames;
};

class SceneInFlight : public SceneScreenshots, public ::testing::WithParamInterface<Flight> {};

TEST_P(SceneInFlight, TakesThePicture) {
  if (!Open()) GTEST_SKIP() << "no window system here; run through tests/run-windowed.sh";
  const Flight& flight = GetParam();
  Start(Shot{"", "GamePlay", flight.level, 0});
  Autopilot::Install(*engine);
  int air = 0;
  for (int frame = 0; frame < 60 * 60 && air < flight.airFrames; ++frame) {
    engine->RunFrame(kStep);
    VehicleController* car = VehicleController::ActivePlayer();
    air = car && !car->IsGrounded() && car->ForwardSpeed() > 5 ? air + 1 : 0;
  }
  ASSERT_EQ(air, flight.airFrames) << "the car never left the ground for that long in the first minute";
  Take(flight.file);
}

INSTANTIATE_TEST_SUITE_P(Jumps, SceneInFlight,
                         ::testing::Values(Flight{"LongGap", "level_in_flight.png", 4, 15},
                                           Flight{"JumpShadow", "jump_shadow.png", 5, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airtime
