#pragma once
// The browser front end, an engine system: it keeps the canvas's drawing buffer at the canvas's
// size on the page (as the InputSystem's pump, so a turned phone is seen at the frame's start), and
// after the frame's updates draws the world and the UI with the same GL renderer as the desktop,
// on WebGL 2. The browser shows the frame when the frame's callback returns.

#include <memory>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/present/render/gl/gl_renderer.h"
#include "platform/present/render/render_frame.h"
#include "platform/present/render/ui_draw_list.h"
#include "platform/present/render/ui_painter.h"
#include "platform/present/web/web_canvas.h"
#include "platform/present/web/web_input.h"

namespace airtime {

class Engine;
class InputState;

class WebFrontEnd final : public EngineSystem {
 public:
  explicit WebFrontEnd(Engine& engine);
  ~WebFrontEnd() override;

  // Creates the WebGL 2 context and builds the renderer; false (logged) when the browser cannot.
  bool Open(const WebCanvasOptions& options);
  // Starts taking the page's events into `input` (the InputSystem's state).
  bool StartInput(InputState& input);
  const char* SystemName() const override { return "WebFrontEnd"; }

  void Pump(InputState& input);
  // The browser took the WebGL context away (GPU reset, too many contexts) or gave it back.
  void ContextLost();
  void ContextRestored();
  void Render() override;

  int Width() const { return canvas_.DrawableWidth(); }
  int Height() const { return canvas_.DrawableHeight(); }
  std::string RendererDescription() const { return renderer_.Description(); }

 private:
  void HandleResize();

  Engine& engine_;
  WebCanvas canvas_;
  GlRenderer renderer_;
  RenderFrame frame_;
  UiDrawList ui_;
  UiPainter painter_;
  std::unique_ptr<WebInput> input_;
  bool open_ = false;
  bool lost_ = false;  // between the context's loss and its return nothing is drawn
};

}  // namespace airtime
