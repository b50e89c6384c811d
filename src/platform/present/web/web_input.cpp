#include "platform/present/web/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstring>
#include <utility>

#include "platform/core/log.h"
#include "platform/present/input/input_state.h"
#include "platform/present/web/web_canvas.h"

namespace airtime {
namespace {

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

WebInput* g_backTarget = nullptr;

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  auto* self = static_cast<WebInput*>(user);
  std::optional<Key> key = KeyFromDomCode(e->code);
  if (!key) return EM_FALSE;  // not the game's: the page handles it (browser shortcuts keep working)
  if (!e->repeat) self->Input().FeedKey(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
  // The arrows and Space would scroll the page; the game owns them.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* self = static_cast<WebInput*>(user);
  InputState& input = self->Input();
  input.FeedMouseMove({self->ScreenX(e->targetX), self->ScreenY(e->targetY)});
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  MouseButton button = e->button == 2 ? MouseButton::Right : e->button == 1 ? MouseButton::Middle : MouseButton::Left;
  input.FeedMouseButton(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* self = static_cast<WebInput*>(user);
  InputState& input = self->Input();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    // DOM touch identifiers are small and stable for the touch's life: they serve as finger ids.
    int finger = static_cast<int>(t.identifier);
    Vector2 at{self->ScreenX(t.targetX), self->ScreenY(t.targetY)};
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.FeedTouchDown(finger, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.FeedTouchMove(finger, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        input.FeedTouchUp(finger, at);
        break;
      default:
        input.FeedTouchCancel(finger);
        break;
    }
  }
  // Handled here: no emulated mouse events follow, and the page neither scrolls nor zooms.
  return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebInput*>(user)->Input().FeedFocusLost();
  return EM_FALSE;
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
  if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) return EM_FALSE;
  // The device reports the reaction to gravity in m/s^2 along its own axes; the game wants the pull
  // of gravity in g, (0, -1, 0) lying flat, as a phone reports it natively.
  constexpr double kG = 9.80665;
  static_cast<WebInput*>(user)->Input().FeedAcceleration({static_cast<float>(-e->accelerationIncludingGravityX / kG),
                                                          static_cast<float>(-e->accelerationIncludingGravityY / kG),
                                                          static_cast<float>(-e->accelerationIncludingGravityZ / kG)});
  return EM_FALSE;
}

}  // namespace

// Called by the page's glue when the browser navigates back (see browser/shell/airtime-pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void airtime_back_navigation() {
  if (g_backTarget) g_backTarget->BackNavigation();
}

std::optional<Key> KeyFromDomCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code[5] - '0'));
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    for (char c : code.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    return std::nullopt;
  }
  static constexpr std::array<std::pair<std::string_view, Key>, 17> kNamed{{
      {"Space", Key::Space},
      {"Enter", Key::Return},
      {"NumpadEnter", Key::Return},
      {"Escape", Key::Escape},
      {"Backspace", Key::Backspace},
      {"Tab", Key::Tab},
      {"ShiftLeft", Key::LeftShift},
      {"ShiftRight", Key::RightShift},
      {"ControlLeft", Key::LeftControl},
      {"ControlRight", Key::RightControl},
      {"AltLeft", Key::LeftAlt},
      {"AltRight", Key::RightAlt},
      {"ArrowUp", Key::UpArrow},
      {"ArrowDown", Key::DownArrow},
      {"ArrowLeft", Key::LeftArrow},
      {"ArrowRight", Key::RightArrow},
      {"BrowserBack", Key::Escape},
  }};
  for (const auto& [name, key] : kNamed)
    if (name == code) return key;
  return std::nullopt;
}

WebInput::WebInput(InputState& input, const WebCanvas& canvas) : input_(input), canvas_(canvas) {}

WebInput::~WebInput() {
  if (!started_) return;
  const char* target = canvas_.Selector().c_str();
  emscripten_set_keydown_callback(kWindow, nullptr, EM_FALSE, nullptr);
  emscripten_set_keyup_callback(kWindow, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(kWindow, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(kWindow, nullptr, EM_FALSE, nullptr);
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
  if (g_backTarget == this) g_backTarget = nullptr;
}

bool WebInput::Start() {
  const char* target = canvas_.Selector().c_str();
  if (emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse) != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::Error("Input: no canvas " + canvas_.Selector() + " on the page to take pointer events from");
    return false;
  }
  // Releases anywhere count, so a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_keydown_callback(kWindow, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(kWindow, this, EM_TRUE, OnKey);
  emscripten_set_blur_callback(kWindow, this, EM_TRUE, OnBlur);
  emscripten_set_devicemotion_callback(this, EM_TRUE, OnMotion);
  g_backTarget = this;
  // A phone's browser: the on-screen controls are wanted before the first touch.
  bool coarse = EM_ASM_INT({ return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) ? 1 : 0; });
  input_.SetTouchScreen(coarse);
  started_ = true;
  return true;
}

void WebInput::BackNavigation() {
  // One tap of the back key: the model keeps the press and the release in separate frames.
  input_.FeedKey(kBackKey, true);
  input_.FeedKey(kBackKey, false);
}

float WebInput::ScreenX(double cssX) const {
  return static_cast<float>(cssX * canvas_.DrawableWidth() / canvas_.CssWidth());
}

float WebInput::ScreenY(double cssY) const {
  return static_cast<float>(canvas_.DrawableHeight() - cssY * canvas_.DrawableHeight() / canvas_.CssHeight());
}

}  // namespace airtime
