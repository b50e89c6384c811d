#include "platform/present/sdl/sdl_front_end.h"

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace airtime {

SdlFrontEnd::SdlFrontEnd(Engine& engine) : engine_(engine) {}
SdlFrontEnd::~SdlFrontEnd() = default;

bool SdlFrontEnd::Open(const WindowOptions& options) {
  if (!window_.Open(options)) return false;
  if (!renderer_.Initialize()) {
    Log::Error("Window: the OpenGL driver cannot run the game's shaders");
    return false;
  }
  Log::Info("Renderer: " + renderer_.Description());
  open_ = true;
  HandleResize();
  return true;
}

void SdlFrontEnd::BeginFrame() {
  if (!open_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: engine_.RequestQuit(); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
          HandleResize();
        break;
      default: break;
    }
  }
}

void SdlFrontEnd::HandleResize() { window_.RefreshSize(); }

void SdlFrontEnd::DrawFrame() {
  const int w = window_.DrawableWidth(), h = window_.DrawableHeight();
  CollectRenderFrame(engine_, static_cast<float>(w) / static_cast<float>(h), frame_);
  ui_.Clear();
  renderer_.Draw(frame_, ui_, w, h);
}

void SdlFrontEnd::Render() {
  if (!open_) return;
  DrawFrame();
  window_.Swap();
}

void SdlFrontEnd::RenderEmptyFrame() {
  if (!open_) return;
  renderer_.Clear(window_.DrawableWidth(), window_.DrawableHeight(), 0, 0, 0);
  window_.Swap();
}

bool SdlFrontEnd::SaveScreenshot(const std::string& path) {
  if (!open_) {
    Log::Error("Screenshot: no window, nothing was drawn");
    return false;
  }
  DrawFrame();
  const int w = window_.DrawableWidth(), h = window_.DrawableHeight();
  if (!WritePng(path, w, h, renderer_.ReadPixels(w, h))) return false;
  Log::Info("Screenshot: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

}  // namespace airtime
