#include "platform/present/web/web_front_end.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/ui_layout.h"

namespace airtime {
namespace {

EM_BOOL OnContextLost(int, const void*, void* user) {
  static_cast<WebFrontEnd*>(user)->ContextLost();
  return EM_TRUE;  // the default would be never to give the context back
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
  static_cast<WebFrontEnd*>(user)->ContextRestored();
  return EM_TRUE;
}

}  // namespace

WebFrontEnd::WebFrontEnd(Engine& engine) : engine_(engine) {}
WebFrontEnd::~WebFrontEnd() = default;

bool WebFrontEnd::Open(const WebCanvasOptions& options) {
  if (!canvas_.Open(options)) return false;
  if (!renderer_.Initialize(/*es=*/true)) {
    Log::Error("Window: the browser's WebGL 2 cannot run the game's shaders");
    return false;
  }
  Log::Info("Renderer: " + renderer_.Description());
  const char* target = canvas_.Selector().c_str();
  emscripten_set_webglcontextlost_callback(target, this, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(target, this, EM_FALSE, OnContextRestored);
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

void WebFrontEnd::ContextLost() {
  Log::Warning("Renderer: the WebGL context was lost; the game waits for the browser to give it back");
  renderer_.ReleaseContext();
  lost_ = true;
}

void WebFrontEnd::ContextRestored() {
  // A restored context starts empty: the extensions the GL layer turned on are asked for again,
  // then the renderer makes its shaders and buffers as at the start.
  EM_ASM({
    var context = GL.currentContext;
    if (context) {
      context.initExtensionsDone = false;
      GL.initExtensions(context);
    }
  });
  lost_ = false;
  if (!renderer_.Initialize(/*es=*/true)) {
    Log::Error("Renderer: the restored WebGL context cannot run the game's shaders");
    open_ = false;
    return;
  }
  Log::Info("Renderer: the WebGL context is back; the renderer was rebuilt");
}

void WebFrontEnd::Render() {
  if (!open_ || lost_) return;
  const int w = canvas_.DrawableWidth(), h = canvas_.DrawableHeight();
  CollectRenderFrame(engine_, static_cast<float>(w) / static_cast<float>(h), frame_);
  ui_.Clear();
  painter_.Paint(BuildUIDrawList(), h, ui_);
  renderer_.Draw(frame_, ui_, w, h);
}

}  // namespace airtime
