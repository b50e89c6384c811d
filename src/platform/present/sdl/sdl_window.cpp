/*
 * Owns an SDL window and the OpenGL context drawn into it. Open builds both in a local State and
 * hands it to the object only after each step succeeded, so an early return releases whatever was
 * made so far. The other methods work on that State and do nothing before a successful Open. The
 * framebuffer size is cached and changes only through RefreshSize.
 */
#include "platform/present/sdl/sdl_window.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace airtime {

struct SdlWindow::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;
  // Teardown runs in reverse order of creation: the context needs its window, and both need the
  // video subsystem. The checks let it run on a half-built State.
  ~State() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

SdlWindow::SdlWindow() = default;
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
SdlWindow::~SdlWindow() = default;

bool SdlWindow::Open(const WindowOptions& options) {
  auto state = std::make_unique<State>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Window: SDL video does not start: ") + SDL_GetError());
    return false;
  }
  // Set only after the start succeeded, so the destructor's quit matches exactly one init.
  state->videoStarted = true;
  // SDL reads these attributes when it creates the window and context, so they must come before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
  if (!state->window) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    return false;
  }
  state->context = SDL_GL_CreateContext(state->window);
  if (!state->context) {
    Log::Error(std::string("Window: no ") + (options.es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
               " context: " + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(state->window, state->context);
  // Some servers (Xvfb) refuse swap control; the game runs unsynchronised there, which is fine.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  state_ = std::move(state);
  es_ = options.es;
  RefreshSize();
  return true;
}

void SdlWindow::SetMode(bool fullscreen, int width, int height) {
  if (!IsOpen()) return;
  if (SDL_SetWindowFullscreen(state_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("Window: cannot change to ") + (fullscreen ? "fullscreen" : "a window") + ": " +
                 SDL_GetError());
  // The size applies to windowed mode, so fullscreen is left first; a zero or negative size leaves
  // the window's size and position alone.
  if (!fullscreen && width > 0 && height > 0) {
    SDL_SetWindowSize(state_->window, width, height);
    SDL_SetWindowPosition(state_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

bool SdlWindow::IsOpen() const { return state_ && state_->window; }

void SdlWindow::Swap() {
  if (IsOpen()) SDL_GL_SwapWindow(state_->window);
}

bool SdlWindow::RefreshSize() {
  if (!IsOpen()) return false;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(state_->window, &w, &h);
  // Falls back to the window size when the drawable size is not positive.
  if (w <= 0 || h <= 0) SDL_GetWindowSize(state_->window, &w, &h);
  bool changed = w != drawableWidth_ || h != drawableHeight_;
  drawableWidth_ = std::max(1, w);
  drawableHeight_ = std::max(1, h);
  return changed;
}

void* SdlWindow::NativeHandle() const { return state_ ? state_->window : nullptr; }

}  // namespace airtime
