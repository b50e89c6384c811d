#pragma once
// The windowed front end, an engine system: it polls SDL's events (as the InputSystem's pump, so
// input lands in the frame's BeginFrame), follows window resizes and quit requests, and after the
// frame's updates draws the world and the UI and swaps.

#include <memory>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/present/render/gl/gl_renderer.h"
#include "platform/present/render/render_frame.h"
#include "platform/present/render/ui_draw_list.h"
#include "platform/present/render/ui_painter.h"
#include "platform/present/sdl/sdl_input.h"
#include "platform/present/sdl/sdl_window.h"

namespace airtime {

class Engine;
class InputState;

class SdlFrontEnd final : public EngineSystem {
 public:
  explicit SdlFrontEnd(Engine& engine);
  ~SdlFrontEnd() override;

  // Opens the window and builds the renderer; false (logged) when there is no usable display or GL.
  bool Open(const WindowOptions& options);
  const char* SystemName() const override { return "SdlFrontEnd"; }

  // Handles every pending SDL event: window events here, input into `input`.
  void Pump(InputState& input);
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
  void ShowPendingFrame();
  void ComposeFrame();       // gathers the world and the UI to draw, no GL calls
  void DrawComposedFrame();  // sends them to the renderer
  void HandleResize();

  Engine& engine_;
  SdlWindow window_;
  GlRenderer renderer_;
  RenderFrame frame_;
  UiDrawList ui_;
  UiPainter painter_;
  std::unique_ptr<SdlInput> input_;
  bool open_ = false;
  bool framePending_ = false;  // drawn, not yet swapped to the window
};

}  // namespace airtime
