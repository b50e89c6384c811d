#include "platform/present/web/web_front_end.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/ui_layout.h"

namespace airtime {

WebFrontEnd::WebFrontEnd(Engine& engine) : engine_(engine) {}
WebFrontEnd::~WebFrontEnd() = default;

bool WebFrontEnd::Open(const WebCanvasOptions& options) {
  if (!canvas_.Open(options)) return false;
  if (!renderer_.Initialize(/*es=*/true)) {
    Log::Error("Window: the browser's WebGL 2 cannot run the game's shaders");
    return false;
  }
  Log::Info("Renderer: " + renderer_.Description());
  open_ = true;
  HandleResize();
  return true;
}

bool WebFrontEnd::StartInput(InputState& input) {
  input_ = std::make_unique<WebInput>(input, canvas_);
  return input_->Start();
}

void WebFrontEnd::Pump(InputState&) {
  if (open_ && canvas_.RefreshSize()) HandleResize();
}

void WebFrontEnd::HandleResize() {
  // The UI lays out against the drawing buffer, so canvases follow the page as it turns or resizes.
  Screen::SetSize(canvas_.DrawableWidth(), canvas_.DrawableHeight());
}

void WebFrontEnd::Render() {
  if (!open_) return;
  const int w = canvas_.DrawableWidth(), h = canvas_.DrawableHeight();
  CollectRenderFrame(engine_, static_cast<float>(w) / static_cast<float>(h), frame_);
  ui_.Clear();
  painter_.Paint(BuildUIDrawList(), h, ui_);
  renderer_.Draw(frame_, ui_, w, h);
}

}  // namespace airtime
