/*
 * Runs one frame from start to end: wait for an older frame, settle the quality, draw the world
 * through the frame target, draw the UI over it, then free idle resources and fence the commands.
 * Everything tied to the GL context sits in one Passes object, which exists only between a
 * successful Initialize and ReleaseContext; while it is absent, Draw just clears. Pixel readback
 * and PNG writing share one layout, tightly packed RGB with the top row first.
 */
#include "platform/present/render/gl/gl_renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstring>

#include "platform/core/log.h"
#include "platform/present/render/gl/gl_frame_target.h"
#include "platform/present/render/gl/gl_program.h"
#include "platform/present/render/gl/gl_resources.h"
#include "platform/present/render/gl/gl_ui_pass.h"
#include "platform/present/render/gl/gl_world_pass.h"
#include "platform/present/render/gl/raster_threads.h"
#include "platform/present/render/quality.h"
#include "platform/present/render/render_frame.h"
#include "platform/present/render/ui_draw_list.h"

namespace airtime {

struct GlRenderer::Passes {
  gl::Resources resources;
  gl::WorldPass world;
  gl::FrameTarget target;
  gl::UiPass ui;
  QualityChooser chooser;
  bool choosing = false;
  // The ends of the last two frames' commands. A software renderer returns from the swap before it
  // has drawn the frame; unchecked it queues frame after frame and then stalls for seconds.
  GLsync lastFrame = nullptr, frameBefore = nullptr;
  bool paced = false;  // frames wait for the last one (a browser paces its own)
  std::chrono::steady_clock::time_point lastWorldFrame{};
};

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() { ReleaseContext(); }

bool GlRenderer::Initialize(bool es) {
  // Built in a local and handed to passes_ only once every pass is ready, so a failure halfway
  // leaves the renderer as it was.
  auto passes = std::make_unique<Passes>();
  gl::Dialect dialect = es ? gl::Dialect::Es30 : gl::Dialect::Desktop33;
  // The preset first: the world pass compiles its shaders for it.
  QualityPreset requested = Quality::Requested();
  Quality::SetActive(requested);
  if (!passes->world.Initialize(dialect) || !passes->target.Initialize(dialect) || !passes->ui.Initialize(dialect))
    return false;
  gl::Program::ReleaseCompiler();
  passes->choosing = requested == QualityPreset::Auto;
  passes->paced = !es;
  Log::Info(std::string("Renderer: quality ") + Quality::Name(requested) +
            (passes->choosing ? " (the first frames choose)" : ""));
  passes_ = std::move(passes);
  if (!es && Description().find("llvmpipe") != std::string::npos)
    if (int spread = gl::SpreadRasterThreads("llvmpipe-"))
      Log::Info("Renderer: the software renderer's " + std::to_string(spread) +
                " drawing threads kept on cores of their own");
  return true;
}

void GlRenderer::ReleaseContext() {
  // The fences are raw GL handles that Passes does not delete itself, so they go before the reset.
  if (passes_)
    for (GLsync fence : {passes_->lastFrame, passes_->frameBefore})
      if (fence) glDeleteSync(fence);
  passes_.reset();
}

void GlRenderer::WaitForLastFrame() {
  // Two frames in flight at most: one drawn while the next is updated and sent. (Waiting for the
  // last one instead leaves the rasteriser idle while the frame is sent.)
  if (passes_->frameBefore) {
    // Frame 3 waits here for the fence of frame 1, while frame 2 may still be drawing. The timeout
    // is in nanoseconds, one second in all, and the result is not looked at, so a stuck frame
    // delays this one but does not hang it. Unpaced renderers never set a fence and skip the wait.
    glClientWaitSync(passes_->frameBefore, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(passes_->frameBefore);
  }
  passes_->frameBefore = passes_->lastFrame;
  passes_->lastFrame = nullptr;
}

void GlRenderer::Clear(int width, int height, float r, float g, float b) {
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Draw(const RenderFrame& world, const UiDrawList& ui, int width, int height) {
  // The camera's own colour if it clears to one, the colour that belongs under the sky for other
  // cameras, and black when there is no camera.
  Color bg = world.hasCamera && world.clear == CameraClear::SolidColor ? world.background
             : world.hasCamera                                         ? gl::BelowTheSky(world.look)
                                                                       : Colors::Black;
  if (!passes_) {
    Clear(width, height, bg.r, bg.g, bg.b);
    return;
  }
  WaitForLastFrame();
  // Comes before the settings are read, so a preset chosen now holds for the whole of this frame,
  // from Prepare to Draw.
  ChooseQuality(world);
  const QualitySettings& quality = Quality::Current();
  passes_->world.Prepare(world, passes_->resources, quality);
  passes_->target.Begin(width, height, quality, bg);
  passes_->world.Draw(world, passes_->resources, quality);
  passes_->target.Finish(width, height);
  // After Finish the window's framebuffer is bound at full size, so the UI stays sharp whatever
  // the world's render scale.
  passes_->ui.Draw(ui, passes_->resources, width, height);
  // Must follow both passes: it ages the meshes and textures and frees those that went unused for
  // long enough.
  passes_->resources.EndFrame();
  gl::Program::ReleaseCompiler();
  stats_ = {passes_->world.LastDrawCalls(), passes_->ui.LastDrawCalls(), passes_->world.ShadowMapDrawn(),
            passes_->world.LastTriangles()};
  // Placed after the frame's last draw, so it signals only when the UI is done too.
  if (passes_->paced) passes_->lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();  // drawing starts now, not at the swap
}

void GlRenderer::ChooseQuality(const RenderFrame& world) {
  if (!passes_->choosing) return;
  auto now = std::chrono::steady_clock::now();
  // An interval counts only if this frame and the one before both drew a world. A zero time point
  // stands for no such frame, so the first world frame after a menu only starts the clock; world
  // frames at 100 ms and 116 ms then report 16 ms.
  bool timed = world.hasCamera && !world.opaque.empty() && passes_->lastWorldFrame.time_since_epoch().count() != 0;
  double ms = std::chrono::duration<double, std::milli>(now - passes_->lastWorldFrame).count();
  passes_->lastWorldFrame = world.hasCamera && !world.opaque.empty() ? now : decltype(now){};
  if (!timed) return;
  if (std::optional<QualityPreset> chosen = passes_->chooser.Observe(ms)) {
    Quality::SetActive(*chosen);
    passes_->choosing = false;
    Log::Info(std::string("Renderer: quality ") + Quality::Name(*chosen) + " chosen from the first frames");
  }
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows run bottom to top; images run top to bottom. Alpha is dropped: the window is opaque.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // With a height of 720, image row 0 is read from GL row 719 and image row 719 from GL row 0.
    const uint8_t* src = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
    uint8_t* dst = &rgb[static_cast<size_t>(y) * width * 3];
    for (int x = 0; x < width; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
  }
  return rgb;
}

std::string GlRenderer::Description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString returns null when it fails, for instance without a current context, and a
    // std::string cannot be made from null.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
  };
  return text(GL_RENDERER) + " (" + text(GL_VERSION) + ")";
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  // The size is checked first because the PNG writer trusts the dimensions and would read past a
  // short buffer; 1280x720 needs exactly 2,764,800 bytes. The last argument is the row stride,
  // with no padding.
  if (rgb.size() != static_cast<size_t>(width) * height * 3 ||
      !stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    Log::Error("Screenshot: cannot write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace airtime
