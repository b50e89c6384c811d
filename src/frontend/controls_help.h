#pragma once
// The controls, listed for the device the player uses: one source for the pause menu, the settings
// screen and the help screens.
//
//   for (const ControlLine& line : ControlsFor(CurrentControlDevice(), MobileSteering::Mode())) ...
//   label->text = ControlsText(CurrentControlDevice());

#include <string>
#include <vector>

#include "packages/vehicle/mobile_steering.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Text;

enum class ControlDevice {
  Keyboard,    // keys, and the mouse for the menus
  Controller,  // a game controller is connected
  Touch,       // a touch screen is the input (see PlayerVehicleInput::TouchControlsWanted)
};

struct ControlLine {
  std::string action;  // "Steer"
  std::string how;     // "Left/Right or A/D"
};

// Touch wins (the player has a finger on the game), then a connected controller, else the keyboard.
ControlDevice CurrentControlDevice();
const char* ControlDeviceName(ControlDevice device);
// The lines for a device; touch steering follows the mobile steering mode.
std::vector<ControlLine> ControlsFor(ControlDevice device, MobileSteeringMode mode);
// The lines as one text, "Action: how" a line, under a heading naming the device.
std::string ControlsText(ControlDevice device);

// Keeps a label showing the controls of the device in use (the pause menu's list).
class ControlsHelpText final : public Component {
 public:
  static void Describe(TypeBuilder<ControlsHelpText>& t);
  const char* TypeName() const override { return "ControlsHelpText"; }

  Ref<Text> label;  // the Text on this object when not set

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace airtime
