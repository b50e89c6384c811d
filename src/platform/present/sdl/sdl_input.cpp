/*
 * Translates SDL events into calls on an InputState, one event per Handle call. Key, mouse and
 * axis values pass through small conversion helpers, while positions are converted with the sizes
 * last given to SetSizes, so that call has to come first and again after each resize. Fingers and
 * controllers are tracked in maps: SDL's ids go in, and small ids or slots counted from 0 come
 * out. An event from a finger or controller without an entry is dropped.
 */
#include "platform/present/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/present/input/input_state.h"

namespace airtime {
namespace {

// Letters, digits and function keys are mapped by offset, which relies on both enumerations
// keeping each run contiguous and in order: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2.
// Keys with no counterpart give Key::None, which Handle does not forward.
Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // the device back key
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    default:
      return Key::None;
  }
}

// When `known` comes back false the returned Left is only a filler, so callers must test `known`
// before using the button.
MouseButton MouseFromSdl(Uint8 button, bool& known) {
  known = true;
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      known = false;
      return MouseButton::Left;
  }
}

// SDL's controller axis and button enumerations list the same controls in the same order as ours.
static_assert(SDL_CONTROLLER_AXIS_MAX == static_cast<int>(ControllerAxis::Count));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 == static_cast<int>(ControllerButton::Count));

// Sint16 reaches -32768, which divided by 32767 falls just below -1, hence the clamp. Triggers are
// limited to 0..1, sticks to -1..1.
float AxisValue(Uint8 axis, Sint16 raw) {
  float v = raw / 32767.0f;
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return Clamp01(v);
  return Clamp(v, -1.0f, 1.0f);
}

}  // namespace

// Failure here only costs controller support and a warning; mouse, touch and keys do not depend on
// this subsystem. The flag keeps the destructor from quitting a subsystem that never started.
SdlInput::SdlInput() {
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersStarted_) Log::Warning(std::string("Input: no game controller support: ") + SDL_GetError());
}

// Controllers are closed before their subsystem is shut down, since the handles belong to it.
SdlInput::~SdlInput() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Sizes are raised to at least 1 so that a zero-sized window cannot cause a division by zero. An
// 800-wide window with a 1600-wide framebuffer gives scaleX_ = 2.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
  scaleX_ = static_cast<float>(pixelWidth_) / std::max(1, windowWidth);
  scaleY_ = static_cast<float>(pixelHeight_) / std::max(1, windowHeight);
}

// Returns -1 for a controller that holds no slot.
int SdlInput::PadFor(int32_t instanceId) const {
  auto it = pads_.find(instanceId);
  return it == pads_.end() ? -1 : it->second;
}

// Ids count upward and are not reused after a finger lifts, so a new touch is not mistaken for an
// earlier one. Only a finger-down passes `create`; a motion or lift without a known start gets -1.
int SdlInput::FingerFor(int64_t touchFinger, bool create) {
  auto it = fingers_.find(touchFinger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  return fingers_[touchFinger] = nextFinger_++;
}

void SdlInput::Handle(const SDL_Event& e, InputState& input) {
  // The game's screen has its origin bottom-left; SDL's events have theirs top-left.
  auto mousePoint = [&](int x, int y) { return Vector2{x * scaleX_, pixelHeight_ - y * scaleY_}; };
  // Touch coordinates arrive normalised to 0..1, so they scale by the framebuffer size directly:
  // (0.25, 0.25) on 1600x1200 becomes (400, 900).
  auto touchPoint = [&](float x, float y) { return Vector2{x * pixelWidth_, (1 - y) * pixelHeight_}; };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // Touches also arrive as synthetic mouse events; the touch events themselves are used instead.
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.FeedMouseMove(mousePoint(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool known = false;
      MouseButton button = MouseFromSdl(e.button.button, known);
      if (!known || e.button.which == SDL_TOUCH_MOUSEID) break;
      // The position goes in before the button, so the press or release lands where it happened
      // even if no motion event preceded it.
      input.FeedMouseMove(mousePoint(e.button.x, e.button.y));
      input.FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
      input.FeedTouchDown(FingerFor(e.tfinger.fingerId, true), touchPoint(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0)
        input.FeedTouchMove(id, touchPoint(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0) {
        input.FeedTouchUp(id, touchPoint(e.tfinger.x, e.tfinger.y));
        // Erased only after the lift is fed; if SDL uses the same finger id again, the next touch
        // gets a fresh id.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is skipped, so holding a key feeds a single press.
      if (e.key.repeat) break;
      if (Key key = KeyFromSdl(e.key.keysym.sym); key != Key::None) input.FeedKey(key, e.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is a device index, while the removal, axis and button events
      // carry the instance id. The instance id is therefore looked up here and used as the map
      // key.
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (!controller) break;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      int slot = 0;
      // Takes the lowest free slot: with 0 and 2 in use, the new controller gets 1.
      while (slot < kMaxControllers &&
             std::any_of(pads_.begin(), pads_.end(), [&](auto& p) { return p.second == slot; }))
        ++slot;
      if (slot >= kMaxControllers || pads_.count(id)) {
        if (!pads_.count(id)) SDL_GameControllerClose(controller);
        break;
      }
      pads_[id] = slot;
      controllers_[id] = controller;
      input.FeedControllerConnected(slot, true);
      Log::Info(std::string("Input: controller ") + std::to_string(slot) + " connected (" +
                (SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed") + ")");
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // The disconnect is fed while the slot is still known; dropping the entry then frees that
      // slot for the next controller.
      if (int pad = PadFor(e.cdevice.which); pad >= 0) {
        input.FeedControllerConnected(pad, false);
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controllers_[e.cdevice.which]));
        controllers_.erase(e.cdevice.which);
        pads_.erase(e.cdevice.which);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (int pad = PadFor(e.caxis.which); pad >= 0 && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        input.FeedControllerAxis(pad, static_cast<ControllerAxis>(e.caxis.axis),
                                 AxisValue(e.caxis.axis, e.caxis.value));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The bound keeps the cast valid: SDL may report buttons beyond the D-pad ones, and those
      // have no ControllerButton.
      if (int pad = PadFor(e.cbutton.which); pad >= 0 && e.cbutton.button < static_cast<int>(ControllerButton::Count))
        input.FeedControllerButton(pad, static_cast<ControllerButton>(e.cbutton.button),
                                   e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        input.FeedFocusLost();
      break;
    default:
      break;
  }
}

}  // namespace airtime
