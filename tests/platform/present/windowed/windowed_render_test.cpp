// The windowed front end end to end: a code-built scene drawn by the GL renderer in a real SDL
// window (under Xvfb, see tests/run-windowed.sh), checked by probing screenshot pixels, and a click
// injected as SDL mouse events at a button's screen position.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <functional>

#include "platform/present/input/input_system.h"
#include "platform/present/render/camera.h"
#include "platform/present/render/environment.h"
#include "platform/present/render/mesh_renderer.h"
#include "platform/present/render/quality.h"
#include "platform/present/sdl/sdl_front_end.h"
#include "platform/present/sdl/windowed_present.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/screen.h"
#include "tests/platform/present/windowed/test_scene_kit.h"
#include "tests/support/test_env.h"

namespace airtime::testing {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Rgb {
  int r, g, b;
};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  Rgb At(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// Loose colour classes: lighting, filtering and the software rasteriser shift exact values.
bool IsReddish(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool IsGreenish(Rgb c) { return c.g > 150 && c.r < 90 && c.b < 90; }
bool IsBluish(Rgb c) { return c.b > 150 && c.r < 90 && c.g < 90; }
bool IsYellowish(Rgb c) { return c.r > 200 && c.g > 200 && c.b < 80; }
bool IsMagentaish(Rgb c) { return c.r > 200 && c.b > 200 && c.g < 80; }
bool IsCyanish(Rgb c) { return c.g > 200 && c.b > 200 && c.r < 80; }
bool IsSky(Rgb c) { return c.b > c.r + 30 && c.b > 150; }
int Brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

// Runs on an OpenGL 3.3 core context and on an OpenGL ES 3.0 one, the shader dialect of WebGL 2.
class WindowedRenderTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    EngineOptions options;
    options.headless = false;
    engine = std::make_unique<Engine>(options);
    scenes = std::make_shared<CodeSceneSource>();
    scenes->Register("Probe", [this](Scene& scene) { BuildScene(scene); });
    engine->Scenes().SetSource(scenes);
    engine->Scenes().SetBuildList({"Probe"});
    WindowOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.hidden = true;
    window.es = GetParam();
    present = InstallWindowedPresent(*engine, window);
    if (!present.frontEnd) GTEST_SKIP() << "no window system here; run through tests/run-windowed.sh";
    ASSERT_TRUE(engine->Scenes().LoadSceneNow("Probe"));
    engine->RunFrames(2);
  }
  void TearDown() override {
    engine.reset();
    Screen::ResetSize();
  }

  void BuildScene(Scene& scene) {
    AddCamera(scene, {0, 4, -10}, {20, 0, 0});
    AddSun(scene, {50, 30, 0});
    AddShape(scene, "RedBox", MeshKind::Box, Colors::Red, {-3, 0.5f, 0});
    AddShape(scene, "GreenBox", MeshKind::Box, {0, 1, 0, 1}, {3, 0.5f, 0});
    AddShape(scene, "Ramp", MeshKind::Wedge, {0, 0, 1, 1}, {0, 0.5f, 2}, {2, 1, 3});
    // A checker of 1 x 1 cells: the texture (2 x 2 cells) tiles 10 times over the 20-unit plane.
    GameObject* ground = AddShape(scene, "Ground", MeshKind::Plane, Colors::White, {0, 0, 0}, {20, 1, 20});
    Material& material = ground->GetComponent<MeshRenderer>()->GetMaterial();
    material.SetTexture("_MainTex", Texture::Checker(64, 2, 0xf0f0f0ff, 0x202020ff));
    material.SetTextureScale("_MainTex", {10, 10});
    groundMaterial = &material;

    GameObject* canvas = AddCanvas(scene);
    AddImage(*canvas, "Panel", {0, 1}, {20, -20}, {300, 100}, Colors::White);
    AddLabel(*canvas, "Title", {0, 1}, {20, -20}, {300, 100}, "Airtime", 60, Colors::Black);
    Image* fill = AddImage(*canvas, "Bar", {0, 1}, {20, -140}, {400, 40}, {1, 0, 1, 1})->GetComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.5f);
    Image* radial = AddImage(*canvas, "Timer", {1, 1}, {-20, -20}, {100, 100}, {0, 1, 1, 1})->GetComponent<Image>();
    radial->type = ImageType::Filled;
    radial->fillMethod = FillMethod::Radial360;
    radial->fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
    radial->SetFillAmount(0.25f);
    button =
        AddButton(*canvas, "PlayButton", {1, 0}, {-20, 20}, {240, 90}, {1, 1, 0, 1}, "Play")->GetComponent<Button>();
  }

  Screenshot Shoot() {
    std::string file = dir.File("shot.png");
    EXPECT_TRUE(present.frontEnd->SaveScreenshot(file));
    Screenshot shot;
    int channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3);
    EXPECT_NE(data, nullptr) << "screenshot not readable";
    if (data) {
      shot.pixels.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 3);
      stbi_image_free(data);
    }
    return shot;
  }

  // Where a world point lands in the screenshot (top-left origin).
  Vector2 Project(Vector3 world) {
    Vector3 p = Camera::Main()->WorldToScreenPoint(world, kWidth, kHeight);
    return {p.x, p.y};
  }
  Rgb Probe(const Screenshot& shot, Vector2 p) { return shot.At(static_cast<int>(p.x), static_cast<int>(p.y)); }

  // A UI element's screen rectangle centre, in SDL window coordinates (top-left origin).
  Vector2 WindowPoint(const Rect& rect, Vector2 fraction) {
    return {rect.x + rect.width * fraction.x, kHeight - (rect.y + rect.height * fraction.y)};
  }

  void PushMouseButton(Uint32 type, Vector2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&event);
  }
  void Click(Vector2 at) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, at);
    engine->RunFrames(2);
    PushMouseButton(SDL_MOUSEBUTTONUP, at);
    engine->RunFrames(2);
  }

  TempDir dir;
  ScopedLogCapture log;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<CodeSceneSource> scenes;
  WindowedPresent present;
  Material* groundMaterial = nullptr;
  Button* button = nullptr;
};

TEST_P(WindowedRenderTest, ScreenshotShowsTheSceneAndTheUi) {
  if (GetParam()) {
    EXPECT_NE(present.frontEnd->RendererDescription().find("OpenGL ES 3"), std::string::npos);
  }
  Screenshot shot = Shoot();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);

  struct Probe3D {
    const char* what;
    Vector3 world;
    std::function<bool(Rgb)> expected;
  };
  const Probe3D world[] = {
      {"red box front face", {-3, 0.5f, -0.51f}, IsReddish},
      {"green box front face", {3, 0.5f, -0.51f}, IsGreenish},
      {"ramp slope", {0, 0.5f, 2}, IsBluish},
  };
  for (const Probe3D& p : world) {
    Rgb c = Probe(shot, Project(p.world));
    EXPECT_TRUE(p.expected(c)) << p.what << ": got " << c.r << "," << c.g << "," << c.b;
  }
  Rgb sky = shot.At(kWidth / 2, 3);
  EXPECT_TRUE(IsSky(sky)) << "sky: " << sky.r << "," << sky.g << "," << sky.b;

  // UI, laid out for 1280x720 and drawn at half that size.
  EXPECT_TRUE(IsMagentaish(shot.At(50, 80))) << "filled half of the bar";
  EXPECT_FALSE(IsMagentaish(shot.At(170, 80))) << "unfilled half of the bar";
  EXPECT_TRUE(IsCyanish(shot.At(618, 22))) << "radial fill, top-right quadrant";
  EXPECT_FALSE(IsCyanish(shot.At(592, 22))) << "radial fill, top-left quadrant";
  EXPECT_TRUE(IsYellowish(shot.At(515, 310))) << "button background";
  int dark = 0, light = 0;
  for (int y = 12; y < 58; ++y)
    for (int x = 12; x < 158; ++x) (Brightness(shot.At(x, y)) < 90 ? dark : light) += 1;
  EXPECT_GT(dark, 150) << "title text drawn on the panel";
  EXPECT_GT(light, 3000) << "panel behind the title";
}

TEST_P(WindowedRenderTest, ScrolledTextureOffsetMovesTheChecker) {
  // A cell centre on the ground; half a tile of offset moves the pattern by one cell.
  Vector2 cell = Project({-1.5f, 0, -5.5f});
  int before = Brightness(Probe(Shoot(), cell));
  groundMaterial->SetTextureOffset("_MainTex", {0, -0.5f});
  int after = Brightness(Probe(Shoot(), cell));
  EXPECT_GT(std::abs(before - after), 100) << "before " << before << ", after " << after;
  // A whole tile further on looks the same again.
  groundMaterial->SetTextureOffset("_MainTex", {0, -1.5f});
  EXPECT_NEAR(Brightness(Probe(Shoot(), cell)), after, 20);
}

// A normal map turns the surface towards where its pixels point: u is the texture's across, v its
// along, so a tile tilted towards the sun (which comes from -x and -z here) is brighter than a flat
// one and a tile tilted away darker, both ways. Plain grey tiles (off the top of the tone curve), lifted off the
// checker.
TEST_P(WindowedRenderTest, NormalMapTiltsTheLightTheWayItsPixelsPoint) {
  auto tile = [&](const char* name, float x, Vector3 tangentNormal) {
    GameObject* t = AddShape(*engine->Find("Ground")->GetScene(), name, MeshKind::Plane, {0.45f, 0.45f, 0.45f, 1},
                             {x, 0.05f, -4}, {1.2f, 1, 1.2f});
    Vector3 n = glm::normalize(tangentNormal) * 0.5f + 0.5f;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16; ++i)
      rgba.insert(rgba.end(), {static_cast<uint8_t>(n.x * 255 + 0.5f), static_cast<uint8_t>(n.y * 255 + 0.5f),
                               static_cast<uint8_t>(n.z * 255 + 0.5f), 255});
    t->GetComponent<MeshRenderer>()->GetMaterial().normalTexture = std::make_shared<Texture>(4, 4, rgba);
  };
  const struct {
    const char* axis;
    Vector3 towards, away;
  } kCases[] = {{"u (across)", {-0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}}, {"v (along)", {0, -0.6f, 0.8f}, {0, 0.6f, 0.8f}}};
  for (const auto& c : kCases) {
    tile("Flat", 0, {0, 0, 1});
    tile("Towards", -1.5f, c.towards);
    tile("Away", 1.5f, c.away);
    engine->RunFrames(2);
    Screenshot shot = Shoot();
    int flat = Brightness(Probe(shot, Project({0, 0.05f, -4})));
    int towards = Brightness(Probe(shot, Project({-1.5f, 0.05f, -4})));
    int away = Brightness(Probe(shot, Project({1.5f, 0.05f, -4})));
    // The sun is high, so tilting towards it gains less than tilting away loses.
    EXPECT_GT(towards, away + 20) << c.axis << ": towards the sun " << towards << ", away " << away;
    EXPECT_GE(towards, flat) << c.axis << ": flat " << flat << ", towards the sun " << towards;
    EXPECT_LT(away, flat - 8) << c.axis << ": flat " << flat << ", away from the sun " << away;
    for (const char* name : {"Flat", "Towards", "Away"}) Destroy(engine->Find(name));
    engine->RunFrames(1);
  }
}

// Every preset draws a shaded world under a place's sky: a post lit from the side casts its
// shadow on a grey pad (away from the sun, +x here), and its top, facing the sun, is brighter than
// its front, which faces away. Low lights its surfaces and reads its clouds at the vertices.
TEST_P(WindowedRenderTest, EveryPresetShadesFacesAndCastsShadows) {
  struct OverrideReset {
    ~OverrideReset() { Quality::SetOverride(std::nullopt); }
  } reset;
  Scene& scene = *engine->Find("Ground")->GetScene();
  engine->Find("Sun")->GetTransform().SetEulerAngles({60, 90, 0});  // forward (0.5, -0.87, 0)
  scene.CreateObject("Place")->AddComponent<Environment>()->sunDirection = {0.5f, -0.87f, 0};
  AddShape(scene, "Pad", MeshKind::Plane, {0.6f, 0.6f, 0.6f, 1}, {0, 0.02f, -4}, {6, 1, 3});
  AddShape(scene, "Post", MeshKind::Box, Colors::White, {0, 1, -4}, {1, 2, 1});
  for (QualityPreset preset : {QualityPreset::Medium, QualityPreset::Low}) {
    Quality::SetOverride(Quality::SettingsFor(preset));
    engine->RunFrames(3);
    Screenshot shot = Shoot();
    const char* name = Quality::Name(preset);
    // The post's top edge (2 m up) lands 1.15 m down the sun's way: 1.1 m from its middle is shaded.
    int shaded = Brightness(Probe(shot, Project({1.1f, 0.02f, -4})));
    int lit = Brightness(Probe(shot, Project({-1.1f, 0.02f, -4})));
    EXPECT_LT(shaded, lit - 30) << name << ": pad in the post's shadow " << shaded << ", in the sun " << lit;
    int top = Brightness(Probe(shot, Project({0, 2, -4.2f})));
    int front = Brightness(Probe(shot, Project({0, 1, -4.51f})));
    EXPECT_GT(top, front + 20) << name << ": the post's top " << top << ", its front " << front;
    Rgb sky = shot.At(kWidth / 2, 3);
    EXPECT_TRUE(IsSky(sky)) << name << ": sky " << sky.r << "," << sky.g << "," << sky.b;
  }
  EXPECT_FALSE(log->Contains(LogLevel::Error, "Renderer: shader")) << "every shader compiled and linked";
}

TEST_P(WindowedRenderTest, ClickAtTheButtonReachesItsListener) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; }, this);
  Rect rect = button->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
  ASSERT_GT(rect.width, 0);
  Click(WindowPoint(rect, {0.5f, 0.5f}));
  EXPECT_EQ(clicks, 1);
  Click({kWidth / 2.0f, kHeight / 2.0f});  // the 3D view, away from the UI
  EXPECT_EQ(clicks, 1);
}

TEST_P(WindowedRenderTest, SdlEventsReachTheInputState) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.state = SDL_PRESSED;
  SDL_PushEvent(&key);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  SDL_PushEvent(&finger);
  engine->RunFrame(1.0 / 60);
  const InputState& input = present.input->State();
  EXPECT_TRUE(input.GetKeyDown(kBackKey)) << "Escape is the back key";
  ASSERT_EQ(input.TouchCount(), 1);
  // SDL measures from the top-left in window fractions; the game from the bottom-left in pixels.
  EXPECT_NEAR(input.GetTouch(0).position.x, kWidth * 0.25f, 0.5f);
  EXPECT_NEAR(input.GetTouch(0).position.y, kHeight * 0.25f, 0.5f);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  finger.type = SDL_FINGERUP;
  SDL_PushEvent(&finger);
  engine->RunFrames(2);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_P(WindowedRenderTest, ResizedWindowResizesTheScreen) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 800, 450);
  for (int i = 0; i < 20 && Screen::Width() != 800; ++i) {
    SDL_Delay(10);
    engine->RunFrame(1.0 / 60);
  }
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_EQ(Screen::Height(), 450);
  EXPECT_EQ(present.frontEnd->Width(), 800);
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowedRenderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "GLES3" : "GL33"; });

}  // namespace
}  // namespace airtime::testing
