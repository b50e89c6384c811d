#pragma once
// Feeds the page's input events into the engine's InputState: touches on the canvas (the mobile
// controls), the mouse (the model makes the left button a touch), the keyboard by physical key, the
// browser's back navigation as the back key, tilt from device motion, and focus loss.
//
// The browser delivers events between frames; Feed* queues them, so the frame sees them at once in
// its BeginFrame like any other backend's.

#include <optional>
#include <string_view>

#include "platform/present/input/key.h"

namespace airtime {

class InputState;
class WebCanvas;

// The game's key for a DOM KeyboardEvent.code ("KeyA", "ArrowUp", "Digit1", "ShiftLeft"...).
std::optional<Key> KeyFromDomCode(std::string_view code);

class WebInput {
 public:
  WebInput(InputState& input, const WebCanvas& canvas);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Registers the page's callbacks; returns false (logged) when the canvas is not found.
  bool Start();
  // The browser's back navigation (a phone's back key) reached the page: the back key is pressed.
  void BackNavigation();

  InputState& Input() { return input_; }
  // Canvas CSS pixels (origin top-left) to screen pixels (origin bottom-left).
  float ScreenX(double cssX) const;
  float ScreenY(double cssY) const;

 private:
  InputState& input_;
  const WebCanvas& canvas_;
  bool started_ = false;
};

}  // namespace airtime
