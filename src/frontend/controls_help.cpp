/*
 * Keeps a help label in step with the way the player controls the game. Each update picks the
 * device in use, turns its list of actions and inputs into text and writes that text to the label
 * if it differs. The device and the steering mode are asked for afresh each time, so connecting a
 * controller or changing the mode shows at the next update.
 */
#include "frontend/controls_help.h"

#include "platform/core/game_object.h"
#include "platform/present/input/input.h"
#include "platform/present/ui/text.h"
#include "platform/scene/reflection.h"
#include "platform/services/application.h"
#include "vehicle/player_vehicle_input.h"

namespace airtime {

ControlDevice CurrentControlDevice() {
  // The order sets the priority: touch controls win over a connected controller, any one connected
  // controller wins over the keyboard, and the keyboard is what remains.
  if (PlayerVehicleInput::TouchControlsWanted()) return ControlDevice::Touch;
  for (int pad = 0; pad < kMaxControllers; ++pad)
    if (Input::State().ControllerConnected(pad)) return ControlDevice::Controller;
  return ControlDevice::Keyboard;
}

const char* ControlDeviceName(ControlDevice device) {
  switch (device) {
    case ControlDevice::Keyboard:
      return "Keyboard";
    case ControlDevice::Controller:
      return "Game controller";
    case ControlDevice::Touch:
      return "Touch screen";
  }
  // Reached only by a value outside the enum; ControlsText() builds a std::string from the result,
  // so it must not be null.
  return "";
}

std::vector<ControlLine> ControlsFor(ControlDevice device, MobileSteeringMode mode) {
  switch (device) {
    case ControlDevice::Keyboard:
      return {{"Drive", "Up or W"},
              {"Reverse", "Down or S (brakes first)"},
              {"Steer", "Left/Right or A/D"},
              {"Brake", "Space"},
              {"Pause", "Escape"},
              {"Menus", "Arrows, Enter, Escape"}};
    case ControlDevice::Controller:
      return {{"Drive", "Right trigger or A"},
              {"Reverse", "Left trigger"},
              {"Steer", "Left stick or d-pad"},
              {"Brake", "B or X"},
              {"Pause", "Start"},
              {"Menus", "D-pad, A to choose, B back"}};
    case ControlDevice::Touch: {
      // Starts as an empty text, so a mode that matches no case below still gives the "Steer" line
      // a valid string.
      const char* steer = "";
      switch (mode) {
        case MobileSteeringMode::TouchButtons:
          steer = "Hold the < and > buttons";
          break;
        case MobileSteeringMode::SteeringWheel:
          steer = "Turn the wheel with a finger";
          break;
        case MobileSteeringMode::Tilt:
          // The tilt mode can also be chosen off a handheld, where the mouse takes the place of
          // tilting, so the help names what works on the current device.
          steer = Application::IsHandheld() ? "Tilt the device" : "Hold a mouse button, move it";
          break;
      }
      return {{"Drive", "The GO pedal"},
              {"Reverse", "The BRAKE pedal (brakes first)"},
              {"Steer", steer},
              {"Pause", "The II button"}};
    }
  }
  return {};
}

// The steering mode is passed for each device, but only the touch list depends on it.
std::string ControlsText(ControlDevice device) {
  std::string text = std::string(ControlDeviceName(device)) + "\n";
  for (const ControlLine& line : ControlsFor(device, MobileSteering::Mode()))
    text += line.action + ": " + line.how + "\n";
  // Each line was added with a newline, so the last one is taken off to avoid an empty line at the
  // end. The heading line guarantees that the text is not empty, which pop_back() requires.
  text.pop_back();
  return text;
}

void ControlsHelpText::Describe(TypeBuilder<ControlsHelpText>& t) { t.Field("label", &ControlsHelpText::label); }

void ControlsHelpText::Awake() {
  // A label set by the scene is kept; the Text on this object is only the fallback.
  if (!label) label = GetGameObject().GetComponent<Text>();
}

// Refreshes as soon as the object is enabled, so that text from before it was hidden does not stay
// until the next update.
void ControlsHelpText::OnEnable() { Update(); }

void ControlsHelpText::Update() {
  if (Text* text = label.Get()) {
    std::string wanted = ControlsText(CurrentControlDevice());
    if (text->text != wanted) text->text = wanted;
  }
}

}  // namespace airtime
