#include "platform/present/sdl/sdl_front_end.h"

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/present/render/quality.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/ui_layout.h"

namespace airtime {

SdlFrontEnd::SdlFrontEnd(Engine& engine) : engine_(engine) {}
SdlFrontEnd::~SdlFrontEnd() { Screen::SetWindowHandler({}); }

bool SdlFrontEnd::Open(const WindowOptions& options) {
  if (!window_.Open(options)) return false;
  if (!renderer_.Initialize(window_.IsEs())) {
    Log::Error("Window: the OpenGL driver cannot run the game's shaders");
    return false;
  }
  Log::Info("Renderer: " + renderer_.Description());
  input_ = std::make_unique<SdlInput>();
  open_ = true;
  HandleResize();
  Screen::SetWindowHandler([this](const WindowRequest& r) {
    window_.SetMode(r.fullscreen, r.width, r.height);
    HandleResize();
  });
  return true;
}

void SdlFrontEnd::Pump(InputState& input) {
  if (!open_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) engine_.RequestQuit();
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED))
      HandleResize();
    input_->Handle(event, input);
  }
}

void SdlFrontEnd::HandleResize() {
  window_.RefreshSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_.NativeHandle()), &w, &h);
  input_->SetSizes(w, h, window_.DrawableWidth(), window_.DrawableHeight());
  // The UI lays out against the framebuffer, so canvases follow the window as it is resized.
  Screen::SetSize(window_.DrawableWidth(), window_.DrawableHeight());
}

void SdlFrontEnd::ComposeFrame() {
  const int w = window_.DrawableWidth(), h = window_.DrawableHeight();
  CollectRenderFrame(engine_, static_cast<float>(w) / static_cast<float>(h), frame_);
  ui_.Clear();
  painter_.Paint(BuildUIDrawList(), h, ui_);
}

void SdlFrontEnd::DrawComposedFrame() {
  renderer_.Draw(frame_, ui_, window_.DrawableWidth(), window_.DrawableHeight());
}

// A frame is shown when the next one is drawn: a software renderer draws it while the game works
// out the next one (and, where the preset says so, gathers what that one draws). The swap, which
// waits for the drawing, comes after that work, just before the next frame's commands.
void SdlFrontEnd::Render() {
  if (!open_) return;
  const bool gatherFirst = Quality::Current().gatherWhileDrawing;
  if (gatherFirst) ComposeFrame();
  ShowPendingFrame();
  if (!gatherFirst) ComposeFrame();
  DrawComposedFrame();
  framePending_ = true;
}

void SdlFrontEnd::ShowPendingFrame() {
  if (!framePending_) return;
  framePending_ = false;
  window_.Swap();
}

void SdlFrontEnd::RenderEmptyFrame() {
  if (!open_) return;
  ShowPendingFrame();
  renderer_.Clear(window_.DrawableWidth(), window_.DrawableHeight(), 0, 0, 0);
  window_.Swap();
}

bool SdlFrontEnd::SaveScreenshot(const std::string& path) {
  if (!open_) {
    Log::Error("Screenshot: no window, nothing was drawn");
    return false;
  }
  ComposeFrame();
  ShowPendingFrame();
  DrawComposedFrame();
  const int w = window_.DrawableWidth(), h = window_.DrawableHeight();
  if (!WritePng(path, w, h, renderer_.ReadPixels(w, h))) return false;
  Log::Info("Screenshot: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

}  // namespace airtime
