#pragma once
// The page's canvas with a WebGL 2 context (OpenGL ES 3.0 to the renderer). The canvas's drawing
// buffer follows its size on the page times the device pixel ratio, so the game draws sharp on a
// phone in either orientation. The header names no Emscripten type.

#include <string>

namespace airtime {

struct WebCanvasOptions {
  std::string selector = "#canvas";  // the canvas element, as a CSS selector
  double maxPixelRatio = 2;          // higher-density screens draw at this ratio: fill rate is costly
};

class WebCanvas {
 public:
  WebCanvas() = default;
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Creates the WebGL 2 context and makes it current; false with the reason logged when the
  // browser has no WebGL 2.
  bool Open(const WebCanvasOptions& options);
  bool IsOpen() const { return context_ != 0; }
  // Matches the drawing buffer to the canvas's size on the page; true when the size changed.
  bool RefreshSize();

  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  // The canvas's size on the page in CSS pixels (what pointer events are measured in).
  double CssWidth() const { return cssWidth_; }
  double CssHeight() const { return cssHeight_; }
  const std::string& Selector() const { return options_.selector; }

 private:
  WebCanvasOptions options_;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE; 0 is none
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  double cssWidth_ = 0;
  double cssHeight_ = 0;
};

}  // namespace airtime
