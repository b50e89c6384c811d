#include "frontend/help_text.h"

#include <string>

#include "packages/vehicle/mobile_steering.h"
#include "platform/services/application.h"

namespace airtime {
namespace {

constexpr const char* kGoal =
    "Pick a vehicle and a level, then reach each finish point in order, some against the clock. "
    "A fall puts you back at the last checkpoint and costs one of five revives.\n\n";

std::string TouchControls() {
  std::string steer;
  switch (MobileSteering::Mode()) {
    case MobileSteeringMode::TouchButtons:
      steer = "Steer: hold the < and > buttons on the left.";
      break;
    case MobileSteeringMode::SteeringWheel:
      steer = "Steer: turn the wheel on the left with a finger.";
      break;
    case MobileSteeringMode::Tilt:
      steer = "Steer: tilt the device left and right.";
      break;
  }
  return steer +
         "\nGO pedal: accelerate.   BRAKE pedal: brake, then reverse.\nBack key: pause.\n"
         "Change the steering with BUTTONS, WHEEL or TILT in the main menu.";
}

constexpr const char* kDesktopControls =
    "Keyboard: Up or W accelerate, Down or S brake and reverse, Left/Right or A/D steer, "
    "Space brake, Escape pause.\n"
    "Game controller: right trigger or A accelerate, left trigger reverse, left stick or d-pad steer, "
    "B or X brake.\n"
    "The on-screen pedals and steering work with the mouse too.";

}  // namespace

void HelpText::Describe(TypeBuilder<HelpText>& t) {
  t.Field("body", &HelpText::body);
  t.Operation("Fill", &HelpText::Fill);
}

void HelpText::Fill() {
  if (!body) return;
  body->text = std::string(kGoal) + (Application::IsHandheld() ? TouchControls() : kDesktopControls);
}

}  // namespace airtime
