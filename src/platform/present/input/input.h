#pragma once
// Game code's view of the input, as class-wide queries over the running engine's InputState:
//   if (Input::TouchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Moved) ...
//   if (Input::GetKey(Key::Escape)) ...
// Backends feed the same state through Input::State().Feed*(...).

#include "platform/present/input/input_state.h"

namespace airtime {

class Input {
 public:
  static int TouchCount() { return State().TouchCount(); }
  static Touch GetTouch(int index) { return State().GetTouch(index); }

  static bool GetKey(Key key) { return State().GetKey(key); }
  static bool GetKeyDown(Key key) { return State().GetKeyDown(key); }
  static bool GetKeyUp(Key key) { return State().GetKeyUp(key); }
  static bool AnyKey() { return State().AnyKey(); }
  // The device back key (Escape on desktop).
  static bool BackHeld() { return State().GetKey(kBackKey); }
  static bool BackPressed() { return State().GetKeyDown(kBackKey); }

  static Vector2 MousePosition() { return State().MousePosition(); }
  static bool GetMouseButton(int button) { return State().GetMouseButton(static_cast<MouseButton>(button)); }
  static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(static_cast<MouseButton>(button)); }
  static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(static_cast<MouseButton>(button)); }

  static float GetAxis(ControllerAxis axis, int pad = 0) { return State().GetAxis(axis, pad); }
  static bool GetButton(ControllerButton button, int pad = 0) { return State().GetButton(button, pad); }
  static bool GetButtonDown(ControllerButton button, int pad = 0) { return State().GetButtonDown(button, pad); }

  static Vector3 Acceleration() { return State().Acceleration(); }
  static const VehicleInputState& Vehicle() { return State().Vehicle(); }

  // The state bound by the running InputSystem, or a process-wide fallback when none is installed
  // (so game code in plain engine tests reads "nothing pressed").
  static InputState& State();
  static void Bind(InputState* state);
};

}  // namespace airtime
