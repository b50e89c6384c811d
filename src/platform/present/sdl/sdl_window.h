#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (or GLES 3.0 on request), resizable, vsync
// on unless asked otherwise.
// The header names no SDL type, so the app can hold a window without including SDL.

#include <memory>
#include <string>

namespace airtime {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool vsync = true;
  bool hidden = false;  // tests and benchmarks need no visible window
  bool es = false;      // an OpenGL ES 3.0 context instead (what WebGL 2 offers), to check the shaders
  std::string title = "Airtime";
};

class SdlWindow {
 public:
  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and makes its context current; false with the reason logged when SDL or the
  // driver cannot give an OpenGL 3.3 core context.
  bool Open(const WindowOptions& options);
  bool IsOpen() const;
  void Swap();
  // Size of the framebuffer in pixels (differs from the window size on high-density screens).
  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  // Re-reads the framebuffer size after a resize; true when it changed.
  bool RefreshSize();
  // Fullscreen (desktop-sized) or a window of the given size, centred.
  void SetMode(bool fullscreen, int width, int height);
  // The SDL_Window*, for the front end's event handling.
  void* NativeHandle() const;
  bool IsEs() const { return es_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  bool es_ = false;
};

}  // namespace airtime
