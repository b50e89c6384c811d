/*
 * Creates the WebGL context and keeps the drawing buffer's pixel size in step with the canvas's
 * CSS size. Open records the context only once it is current, then takes the first measurement
 * through RefreshSize. Without a context RefreshSize returns false and changes nothing.
 */
#include "platform/present/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace airtime {

WebCanvas::~WebCanvas() {
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Open(const WebCanvasOptions& options) {
  options_ = options;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = true;
  // Kept so a page screenshot between frames shows the last frame, not a cleared buffer.
  attributes.preserveDrawingBuffer = true;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(options.selector.c_str(), &attributes);
  if (context <= 0) {
    Log::Error("Window: the browser gives no WebGL 2 context on " + options.selector + " (error " +
               std::to_string(static_cast<long>(context)) + ")");
    return false;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::Error("Window: the WebGL 2 context cannot be made current");
    // context_ is not set yet, so the destructor would not free this one.
    emscripten_webgl_destroy_context(context);
    return false;
  }
  context_ = static_cast<int>(context);
  RefreshSize();
  return true;
}

bool WebCanvas::RefreshSize() {
  if (!context_) return false;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(options_.selector.c_str(), &cssW, &cssH);
  // maxPixelRatio must be at least 1, as std::clamp needs ordered bounds. A 390 by 844 canvas at
  // ratio 3, capped to 2, gets 780 by 1688.
  double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, options_.maxPixelRatio);
  int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  // Stored before the early return, since page zoom can change the CSS size and leave the buffer
  // size alike; the floor of 1 lets callers divide by them.
  cssWidth_ = std::max(1.0, cssW);
  cssHeight_ = std::max(1.0, cssH);
  if (w == drawableWidth_ && h == drawableHeight_) return false;
  emscripten_set_canvas_element_size(options_.selector.c_str(), w, h);
  drawableWidth_ = w;
  drawableHeight_ = h;
  return true;
}

}  // namespace airtime
