/*
 * Collects device events in one queue and turns them into a steady picture of the input for each
 * frame. BeginFrame ends the previous frame's edges, then hands queued events to Apply until one
 * is refused, and last rebuilds the touch list that game code reads. A refusal means the control
 * or finger has already changed in this frame; the event stays at the front and holds back
 * everything behind it, which keeps the order. The left mouse button also drives a touch with its
 * own finger id, so touch code works with a mouse.
 */
#include "platform/present/input/input_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace airtime {
namespace {

enum TouchKind { kDown = 0, kMove = 1, kUp = 2, kCancel = 3 };

// A negative enum value turns into a huge size_t, so callers need only the one upper bound check.
template <typename E>
size_t Index(E e) {
  return static_cast<size_t>(e);
}

bool ValidPad(int pad) { return pad >= 0 && pad < kMaxControllers; }

// Stretches the range above the dead zone to 0..1, so output starts from 0 at its edge without a
// jump. With a dead zone of 0.15, 0.575 gives 0.425 / 0.85 = 0.5.
float RescaleOutsideDeadZone(float magnitude, float deadZone) {
  if (magnitude <= deadZone) return 0;
  return std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
}

}  // namespace

InputState::InputState() = default;

void InputState::FeedTouchDown(int fingerId, Vector2 position) {
  queue_.push_back(TouchEvent{fingerId, position, kDown});
}
void InputState::FeedTouchMove(int fingerId, Vector2 position) {
  queue_.push_back(TouchEvent{fingerId, position, kMove});
}
void InputState::FeedTouchUp(int fingerId, Vector2 position) { queue_.push_back(TouchEvent{fingerId, position, kUp}); }
void InputState::FeedTouchCancel(int fingerId) { queue_.push_back(TouchEvent{fingerId, {0, 0}, kCancel}); }
void InputState::FeedMouseMove(Vector2 position) { queue_.push_back(MouseMoveEvent{position}); }
void InputState::FeedMouseButton(MouseButton button, bool down) { queue_.push_back(MouseButtonEvent{button, down}); }
void InputState::FeedKey(Key key, bool down) { queue_.push_back(KeyEvent{key, down}); }
void InputState::FeedControllerConnected(int pad, bool connected) { queue_.push_back(PadConnectEvent{pad, connected}); }
void InputState::FeedControllerAxis(int pad, ControllerAxis axis, float value) {
  queue_.push_back(PadAxisEvent{pad, axis, value});
}
void InputState::FeedControllerButton(int pad, ControllerButton button, bool down) {
  queue_.push_back(PadButtonEvent{pad, button, down});
}
void InputState::FeedAcceleration(Vector3 gravityInG) { queue_.push_back(TiltEvent{gravityInG}); }
void InputState::FeedReleaseAll() { queue_.push_back(ReleaseAllEvent{}); }
void InputState::FeedFocusLost() { queue_.push_back(ReleaseAllEvent{true}); }

void InputState::BeginFrame() {
  // Nothing fed yet (a headless run no device reaches): every switch and finger is still clear.
  if (!fed_ && queue_.empty()) return;
  fed_ = true;
  // Last frame's edges end; lifted fingers leave.
  auto clearEdges = [](Switch& s) { s.down = s.up = s.changed = false; };
  focusLost_ = false;
  std::for_each(keys_.begin(), keys_.end(), clearEdges);
  std::for_each(mouseButtons_.begin(), mouseButtons_.end(), clearEdges);
  for (Pad& pad : pads_) std::for_each(pad.buttons.begin(), pad.buttons.end(), clearEdges);
  std::erase_if(slots_, [](const TouchSlot& s) {
    return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
  });
  for (TouchSlot& slot : slots_) {
    // Saved before new events apply, so the delta below covers all of this frame's moves together.
    // Stationary is the starting phase, which an event or a non-zero delta then replaces.
    slot.lastFramePosition = slot.touch.position;
    slot.touch.phase = TouchPhase::Stationary;
    slot.changedThisFrame = false;
  }

  while (!queue_.empty()) {
    // With a key's down and up queued together, this frame applies the down and stops at the up,
    // which is first in line next frame, once the edges are cleared.
    if (!Apply(queue_.front())) break;  // the rest waits for the next frame, in order
    queue_.pop_front();
  }

  touches_.clear();
  for (TouchSlot& slot : slots_) {
    Touch& t = slot.touch;
    // A finger that lands and moves in one frame shows its latest position but no delta. Began,
    // Ended and Canceled keep their phase; only a Stationary touch can become Moved.
    t.deltaPosition = t.phase == TouchPhase::Began ? Vector2{0, 0} : t.position - slot.lastFramePosition;
    if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0))
      t.phase = TouchPhase::Moved;
    touches_.push_back(t);
  }
}

// The dead zone is a setting and not input, so it survives a reset.
void InputState::Reset() {
  queue_.clear();
  slots_.clear();
  touches_.clear();
  keys_ = {};
  mouseButtons_ = {};
  pads_ = {};
  mousePosition_ = {0, 0};
  mousePresent_ = false;
  focusLost_ = false;
  touchScreen_ = false;
  touchSeen_ = false;
  fed_ = false;
  acceleration_ = {0, -1, 0};
  vehicle_ = {};
}

// Events for unknown controls or pads return true, which drops them. Returning false would leave
// them at the front and block the queue for good.
bool InputState::Apply(const Event& event) {
  if (auto* e = std::get_if<TouchEvent>(&event)) return ApplyTouch(*e);
  if (auto* e = std::get_if<MouseMoveEvent>(&event)) {
    mousePosition_ = e->position;
    mousePresent_ = true;
    if (mouseButtons_[Index(MouseButton::Left)].held) return ApplyTouch({kMouseFingerId, e->position, kMove});
    return true;
  }
  if (auto* e = std::get_if<MouseButtonEvent>(&event)) {
    if (Index(e->button) >= mouseButtons_.size()) return true;
    Switch& button = mouseButtons_[Index(e->button)];
    if (button.held == e->down) return true;
    if (button.changed) return false;
    // The touch goes first: if it has to wait, the button is left unchanged and the whole event is
    // tried again. The checks above ensure that Press then succeeds, so button and touch stay in
    // step.
    if (e->button == MouseButton::Left && !ApplyTouch({kMouseFingerId, mousePosition_, e->down ? kDown : kUp}))
      return false;
    return Press(button, e->down);
  }
  if (auto* e = std::get_if<KeyEvent>(&event)) {
    // Key::None is dropped here, so it never reads as held.
    if (e->key == Key::None || Index(e->key) >= keys_.size()) return true;
    return Press(keys_[Index(e->key)], e->down);
  }
  if (auto* e = std::get_if<PadConnectEvent>(&event)) {
    if (!ValidPad(e->pad)) return true;
    // Unplugging wipes the pad, so held buttons simply read as not held, with no up edge.
    if (!e->connected) pads_[e->pad] = Pad{};
    pads_[e->pad].connected = e->connected;
    return true;
  }
  if (auto* e = std::get_if<PadAxisEvent>(&event)) {
    if (ValidPad(e->pad) && Index(e->axis) < pads_[e->pad].axes.size())
      pads_[e->pad].axes[Index(e->axis)] = std::isfinite(e->value) ? std::clamp(e->value, -1.0f, 1.0f) : 0.0f;
    return true;
  }
  if (auto* e = std::get_if<PadButtonEvent>(&event)) {
    if (!ValidPad(e->pad) || Index(e->button) >= pads_[e->pad].buttons.size()) return true;
    return Press(pads_[e->pad].buttons[Index(e->button)], e->down);
  }
  if (auto* e = std::get_if<TiltEvent>(&event)) {
    acceleration_ = e->value;
    return true;
  }
  if (auto* e = std::get_if<ReleaseAllEvent>(&event)) {
    auto changed = [](const Switch& s) { return s.changed; };
    bool busy = std::any_of(keys_.begin(), keys_.end(), changed) ||
                std::any_of(mouseButtons_.begin(), mouseButtons_.end(), changed) ||
                std::any_of(slots_.begin(), slots_.end(), [](const TouchSlot& s) { return s.changedThisFrame; });
    for (const Pad& pad : pads_) busy = busy || std::any_of(pad.buttons.begin(), pad.buttons.end(), changed);
    // Press refuses a control that has already changed, so releasing now would leave a key pressed
    // in this frame held. Next frame this event comes first, nothing has changed yet, and it
    // applies.
    if (busy) return false;
    ReleaseEverything();
    // Kept with an or, so a plain release applied later in the same frame does not hide the focus
    // loss.
    focusLost_ = focusLost_ || e->focusLost;
    return true;
  }
  return true;
}

// A lifted finger keeps its slot until the next BeginFrame, and `gone` marks that state. Two
// clicks queued at once by one finger thus take four frames: down, up, down, up.
bool InputState::ApplyTouch(const TouchEvent& e) {
  TouchSlot* slot = FindSlot(e.fingerId);
  bool gone = slot && (slot->touch.phase == TouchPhase::Ended || slot->touch.phase == TouchPhase::Canceled);
  switch (e.kind) {
    case kDown:
      if (gone) return false;  // the same finger lifted this frame: it comes down again next frame
      if (slot) {
        slot->touch.position = e.position;  // a repeated down is a move
        return true;
      }
      // Appending keeps the slots in the order the fingers came down. The final true marks the
      // touch as changed, which makes a lift in this same frame wait.
      slots_.push_back({Touch{e.fingerId, e.position, {0, 0}, TouchPhase::Began}, e.position, true});
      if (e.fingerId != kMouseFingerId && e.fingerId != kScriptClickFingerId) touchSeen_ = true;
      return true;
    case kMove:
      if (!slot) return true;
      if (gone) return false;
      slot->touch.position = e.position;
      return true;
    case kUp:
    case kCancel:
      if (!slot) return true;
      if (gone) return true;
      if (slot->changedThisFrame) return false;  // began this frame: it lifts next frame
      // A cancel event carries no real position, so the touch keeps its last one.
      if (e.kind == kUp) slot->touch.position = e.position;
      slot->touch.phase = e.kind == kUp ? TouchPhase::Ended : TouchPhase::Canceled;
      slot->changedThisFrame = true;
      return true;
  }
  return true;
}

// Allows one change per control and frame; false asks the caller to keep the event queued. `down`
// and `up` last until the next BeginFrame, `held` until the opposite event.
bool InputState::Press(Switch& control, bool down) {
  if (control.held == down) return true;  // key repeat or a release of something not held
  if (control.changed) return false;
  control.held = down;
  control.down = down;
  control.up = !down;
  control.changed = true;
  return true;
}

InputState::TouchSlot* InputState::FindSlot(int fingerId) {
  for (TouchSlot& slot : slots_)
    if (slot.touch.fingerId == fingerId) return &slot;
  return nullptr;
}

// Ignores the result of Press, so it may run only when no switch has changed in this frame, as
// Apply checks. Pads stay connected.
void InputState::ReleaseEverything() {
  auto release = [this](Switch& s) { Press(s, false); };
  std::for_each(keys_.begin(), keys_.end(), release);
  std::for_each(mouseButtons_.begin(), mouseButtons_.end(), release);
  for (Pad& pad : pads_) {
    std::for_each(pad.buttons.begin(), pad.buttons.end(), release);
    pad.axes = {};
  }
  // Cancelled slots are not erased here, so game code sees the Canceled phase for one frame before
  // BeginFrame removes them.
  for (TouchSlot& slot : slots_) {
    if (slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled) continue;
    slot.touch.phase = TouchPhase::Canceled;
    slot.changedThisFrame = true;
  }
}

Touch InputState::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    Log::Warning("Input.GetTouch: index " + std::to_string(index) + " out of range (" + std::to_string(TouchCount()) +
                 " touches)");
    return Touch{};
  }
  return touches_[static_cast<size_t>(index)];
}

bool InputState::GetKey(Key key) const { return Index(key) < keys_.size() && keys_[Index(key)].held; }
bool InputState::GetKeyDown(Key key) const { return Index(key) < keys_.size() && keys_[Index(key)].down; }
bool InputState::GetKeyUp(Key key) const { return Index(key) < keys_.size() && keys_[Index(key)].up; }
bool InputState::AnyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Switch& s) { return s.held; });
}

bool InputState::GetMouseButton(MouseButton b) const {
  return Index(b) < mouseButtons_.size() && mouseButtons_[Index(b)].held;
}
bool InputState::GetMouseButtonDown(MouseButton b) const {
  return Index(b) < mouseButtons_.size() && mouseButtons_[Index(b)].down;
}
bool InputState::GetMouseButtonUp(MouseButton b) const {
  return Index(b) < mouseButtons_.size() && mouseButtons_[Index(b)].up;
}

bool InputState::ControllerConnected(int pad) const { return ValidPad(pad) && pads_[pad].connected; }

float InputState::GetRawAxis(ControllerAxis axis, int pad) const {
  if (!ValidPad(pad) || Index(axis) >= pads_[pad].axes.size()) return 0;
  return pads_[pad].axes[Index(axis)];
}

float InputState::GetAxis(ControllerAxis axis, int pad) const {
  float raw = GetRawAxis(axis, pad);
  if (axis == ControllerAxis::TriggerLeft || axis == ControllerAxis::TriggerRight)
    return RescaleOutsideDeadZone(std::max(0.0f, raw), deadZone_);
  // Sticks: the dead zone is a circle, so a diagonal push is not cut off on one axis alone.
  bool left = axis == ControllerAxis::LeftX || axis == ControllerAxis::LeftY;
  float x = GetRawAxis(left ? ControllerAxis::LeftX : ControllerAxis::RightX, pad);
  float y = GetRawAxis(left ? ControllerAxis::LeftY : ControllerAxis::RightY, pad);
  float magnitude = std::sqrt(x * x + y * y);
  // Also prevents a division by zero when the dead zone is 0 and the stick is centred.
  if (magnitude <= deadZone_) return 0;
  // Scales the length and keeps the direction. With a dead zone of 0.15, a stick at (0.345, 0.46)
  // has length 0.575, which rescales to 0.5, so the axes read 0.3 and 0.4. Lengths above 1, as in
  // a corner, count as 1.
  return raw / magnitude * RescaleOutsideDeadZone(std::min(magnitude, 1.0f), deadZone_);
}

bool InputState::GetButton(ControllerButton b, int pad) const {
  return ValidPad(pad) && Index(b) < pads_[pad].buttons.size() && pads_[pad].buttons[Index(b)].held;
}
bool InputState::GetButtonDown(ControllerButton b, int pad) const {
  return ValidPad(pad) && Index(b) < pads_[pad].buttons.size() && pads_[pad].buttons[Index(b)].down;
}
bool InputState::GetButtonUp(ControllerButton b, int pad) const {
  return ValidPad(pad) && Index(b) < pads_[pad].buttons.size() && pads_[pad].buttons[Index(b)].up;
}

// The upper limit keeps 1 - deadZone, the divisor in RescaleOutsideDeadZone, well above zero.
void InputState::SetDeadZone(float deadZone) { deadZone_ = std::clamp(deadZone, 0.0f, 0.95f); }

}  // namespace airtime
