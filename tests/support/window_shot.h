#pragma once
// A hidden 1280x720 window for screenshot checks: a fresh data directory, a windowed engine, and
// Shoot(name), which saves the last frame as <AIRTIME_SCREENSHOT_DIR>/<name>.png and reads it back
// so tests can probe pixels. Header-only, so only windowed test programs pull in the SDL front end.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/present/sdl/sdl_front_end.h"
#include "platform/present/sdl/windowed_present.h"
#include "platform/present/ui/screen.h"
#include "platform/scene/component_registry.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "tests/support/test_env.h"

namespace airtime::testing {

struct Rgb {
  int r, g, b;
};

class WindowShotTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr const char* kShotDir = AIRTIME_SCREENSHOT_DIR;

  // Derived fixtures call this first and return when IsSkipped() (no OpenGL window here).
  void SetUp() override {
    DataDirectory::SetPath(data.Path().string());
    Preferences::Reload();
    EngineOptions options;
    options.headless = false;
    engine = std::make_unique<Engine>(options);
    WindowOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.hidden = true;
    window.vsync = false;
    present = InstallWindowedPresent(*engine, window);
    if (!present.frontEnd) GTEST_SKIP() << "no OpenGL window here";
    std::filesystem::create_directories(kShotDir);
  }
  void TearDown() override {
    engine.reset();
    Screen::ResetSize();
    DataDirectory::SetPath("");
    Preferences::Reload();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(1.0 / 60);
  }
  // Saves the last frame as `name`.png and reads it back.
  void Shoot(const std::string& name) {
    path = std::string(kShotDir) + "/" + name + ".png";
    ASSERT_TRUE(present.frontEnd->SaveScreenshot(path));
    int channels = 0;
    unsigned char* loaded = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(loaded, nullptr) << path;
    pixels.assign(loaded, loaded + static_cast<size_t>(width) * height * 3);
    stbi_image_free(loaded);
  }
  // A pixel at a point given in 1280x720 window pixels, y from the top.
  Rgb At(int x, int y) const { return Pixel(x * width / kWidth, y * height / kHeight); }
  // A pixel at fractions of the picture, y measured from the top.
  Rgb At(float fx, float fy) const {
    return Pixel(static_cast<int>(fx * (width - 1)), static_cast<int>(fy * (height - 1)));
  }

  TempDir data;
  ScopedLogCapture log;
  std::unique_ptr<Engine> engine;
  WindowedPresent present;
  ComponentRegistry registry;
  std::string path;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

 private:
  Rgb Pixel(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

}  // namespace airtime::testing
