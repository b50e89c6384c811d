#pragma once
// Everything the player does to the game this frame: touches, mouse, keys, controllers, tilt, and the
// vehicle inputs an input script sets.
//
// Backends (SDL, the headless input script, tests) call the Feed* operations at any time; the events
// queue up and BeginFrame applies them in order, once per frame, so game code sees one consistent
// state for the whole frame. A press and a release of the same control never land in one frame: the
// release (and everything queued after it) waits for the next frame, so a click injected in one go
// is still seen as down, then up.

#include <array>
#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/present/input/controller.h"
#include "platform/present/input/key.h"
#include "platform/present/input/touch.h"

namespace airtime {

// Vehicle inputs set by an input script (or a test); the vehicle package reads them when `scripted`.
struct VehicleInputState {
  float throttle = 0;     // -1 (reverse) .. 1 (full)
  float steer = 0;        // -1 (left) .. 1 (right)
  float brake = 0;        // 0 .. 1
  bool scripted = false;  // true once any of the three was set by a script
};

enum class MouseButton : int32_t { Left = 0, Right = 1, Middle = 2, Count = 3 };

class InputState {
 public:
  InputState();

  // ---- feeds (backends) --------------------------------------------------------------------
  // Positions are screen pixels, origin bottom-left, y up (SDL backends flip their y).
  void FeedTouchDown(int fingerId, Vector2 position);
  void FeedTouchMove(int fingerId, Vector2 position);
  void FeedTouchUp(int fingerId, Vector2 position);
  void FeedTouchCancel(int fingerId);
  void FeedMouseMove(Vector2 position);
  void FeedMouseButton(MouseButton button, bool down);
  void FeedKey(Key key, bool down);
  void FeedControllerConnected(int pad, bool connected);
  // Raw axis value: sticks -1..1, triggers 0..1. The dead zone is applied when read.
  void FeedControllerAxis(int pad, ControllerAxis axis, float value);
  void FeedControllerButton(int pad, ControllerButton button, bool down);
  void FeedAcceleration(Vector3 gravityInG);
  // Window focus lost: every touch is cancelled and every key, button and axis released.
  void FeedReleaseAll();
  // The window lost focus or was minimised: everything is released as by FeedReleaseAll, and
  // FocusLost() reads true for the frame that applies it (the game pauses on it).
  void FeedFocusLost();
  // The device's main pointer is a touch screen (a phone's browser), known before the first touch.
  void SetTouchScreen(bool touchScreen) { touchScreen_ = touchScreen; }
  // Vehicle values take effect at once (they are levels, not edges).
  VehicleInputState& ScriptedVehicle() { return vehicle_; }

  // Applies the queued events and moves every edge on by one frame. Called by InputSystem.
  void BeginFrame();
  // Forgets everything, queued events included (tests, engine shutdown).
  void Reset();

  // ---- queries (game code, through Input) ---------------------------------------------------
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order their fingers came down; an index out of range is logged and reads a
  // default touch.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches_; }

  bool GetKey(Key key) const;      // held down this frame
  bool GetKeyDown(Key key) const;  // went down this frame
  bool GetKeyUp(Key key) const;    // went up this frame
  bool AnyKey() const;

  Vector2 MousePosition() const { return mousePosition_; }
  // A mouse has reported since the start (desktop); touch-only devices and scripts have none.
  bool MousePresent() const { return mousePresent_; }
  bool GetMouseButton(MouseButton button) const;
  bool GetMouseButtonDown(MouseButton button) const;
  bool GetMouseButtonUp(MouseButton button) const;

  bool ControllerConnected(int pad) const;
  // Sticks with the radial dead zone applied and the rest rescaled to 0..1; triggers likewise.
  float GetAxis(ControllerAxis axis, int pad = 0) const;
  float GetRawAxis(ControllerAxis axis, int pad = 0) const;
  bool GetButton(ControllerButton button, int pad = 0) const;
  bool GetButtonDown(ControllerButton button, int pad = 0) const;
  bool GetButtonUp(ControllerButton button, int pad = 0) const;
  float DeadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone);

  // The window lost focus or was minimised in this frame.
  bool FocusLost() const { return focusLost_; }
  // Touch is how the player plays: a touch screen device, or a finger has touched the screen since
  // the start (mouse presses and input-script clicks are not touches).
  bool TouchInput() const { return touchScreen_ || touchSeen_; }
  // Whether any event has reached this state since it was made or reset: until then no key,
  // button, pad or pointer can have done anything.
  bool EverFed() const { return fed_; }

  // Device tilt in g: (0, -1, 0) when the phone lies flat in landscape and still.
  Vector3 Acceleration() const { return acceleration_; }
  const VehicleInputState& Vehicle() const { return vehicle_; }

 private:
  struct TouchEvent {
    int fingerId;
    Vector2 position;
    int kind;
  };  // kind: 0 down, 1 move, 2 up, 3 cancel
  struct MouseMoveEvent {
    Vector2 position;
  };
  struct MouseButtonEvent {
    MouseButton button;
    bool down;
  };
  struct KeyEvent {
    Key key;
    bool down;
  };
  struct PadConnectEvent {
    int pad;
    bool connected;
  };
  struct PadAxisEvent {
    int pad;
    ControllerAxis axis;
    float value;
  };
  struct PadButtonEvent {
    int pad;
    ControllerButton button;
    bool down;
  };
  struct TiltEvent {
    Vector3 value;
  };
  struct ReleaseAllEvent {
    bool focusLost = false;
  };
  using Event = std::variant<TouchEvent, MouseMoveEvent, MouseButtonEvent, KeyEvent, PadConnectEvent, PadAxisEvent,
                             PadButtonEvent, TiltEvent, ReleaseAllEvent>;

  // A button-like control with its edges for the current frame.
  struct Switch {
    bool held = false;
    bool down = false;     // went down this frame
    bool up = false;       // went up this frame
    bool changed = false;  // pressed or released during this BeginFrame
  };
  struct Pad {
    bool connected = false;
    std::array<float, static_cast<size_t>(ControllerAxis::Count)> axes{};
    std::array<Switch, static_cast<size_t>(ControllerButton::Count)> buttons{};
  };
  struct TouchSlot {
    Touch touch;
    Vector2 lastFramePosition{0, 0};
    bool changedThisFrame = false;  // began or ended during this BeginFrame
  };

  bool Apply(const Event& event);  // false: must wait for the next frame
  bool ApplyTouch(const TouchEvent& e);
  bool Press(Switch& control, bool down);
  TouchSlot* FindSlot(int fingerId);
  void ReleaseEverything();

  std::deque<Event> queue_;
  std::vector<TouchSlot> slots_;
  std::vector<Touch> touches_;  // the frame's view of slots_
  std::array<Switch, static_cast<size_t>(Key::Count)> keys_{};
  std::array<Switch, static_cast<size_t>(MouseButton::Count)> mouseButtons_{};
  Vector2 mousePosition_{0, 0};
  bool mousePresent_ = false;
  bool focusLost_ = false;
  bool touchScreen_ = false;
  bool touchSeen_ = false;
  bool fed_ = false;
  std::array<Pad, kMaxControllers> pads_{};
  float deadZone_ = 0.15f;
  Vector3 acceleration_{0, -1, 0};
  VehicleInputState vehicle_;
};

}  // namespace airtime
