#pragma once
// The windowed front end, an engine system: each frame it polls SDL events into the engine (quit,
// resize, input), and after the frame's updates it draws the world and the UI and swaps.

#include <memory>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/present/render/gl/gl_renderer.h"
#include "platform/present/render/render_frame.h"
#include "platform/present/render/ui_draw_list.h"
#include "platform/present/sdl/sdl_window.h"

namespace airtime {

class Engine;

class SdlFrontEnd final : public EngineSystem {
 public:
  explicit SdlFrontEnd(Engine& engine);
  ~SdlFrontEnd() override;

  // Opens the window and builds the renderer; false (logged) when there is no usable display or GL.
  bool Open(const WindowOptions& options);
  const char* SystemName() const override { return "SdlFrontEnd"; }

  void BeginFrame() override;
  void Render() override;

  // Draws the current state once more and writes it as a PNG; the same pixels the last frame showed.
  bool SaveScreenshot(const std::string& path);
  // Clears and swaps only: the floor cost of a frame, for the benchmark.
  void RenderEmptyFrame();

  int Width() const { return window_.DrawableWidth(); }
  int Height() const { return window_.DrawableHeight(); }
  std::string RendererDescription() const { return renderer_.Description(); }
  const GlRenderer& Renderer() const { return renderer_; }

 private:
  void DrawFrame();
  void HandleResize();

  Engine& engine_;
  SdlWindow window_;
  GlRenderer renderer_;
  RenderFrame frame_;
  UiDrawList ui_;
  bool open_ = false;
};

}  // namespace airtime
