#pragma once
// The player's hands on the vehicle: keyboard, game controller, the on-screen controls of the
// process-wide mobile steering mode and input-script values, summed into one VehicleInput.
//
//   keyboard     Up/W throttle, Down/S reverse (brakes first while rolling forward), Left/A and
//                Right/D steer, Space brakes
//   controller   left stick x steers, right trigger or A throttles, left trigger reverses, B or X
//                brakes (sticks and triggers through the input's dead zone)
//   touch        accelerate and brake pedals in every mode, and by mode: left/right buttons held,
//                a wheel turned by a finger dragged round its centre, or tilt (the accelerometer on
//                a handheld device; on a desktop the mouse's distance from the screen's centre while
//                a mouse button is held)
//
// The on-screen controls show only where touch is the input: on a handheld device, in a phone's
// browser, or once a finger has touched the screen; keyboard and controller players see none.
//
// The component sits on the vehicle and hands its input to the VehicleController at start; an
// autopilot may take the vehicle over later. It also shows the widgets of the current mode inside
// the vehicle's controls group (the group itself is shown by the level controller).

#include <memory>

#include "packages/vehicle/mobile_steering.h"
#include "packages/vehicle/vehicle_input.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace airtime {

template <typename T>
class TypeBuilder;
class Button;
class RectTransform;
class VehicleController;

class PlayerVehicleInput final : public Component {
 public:
  static void Describe(TypeBuilder<PlayerVehicleInput>& t);
  const char* TypeName() const override { return "PlayerVehicleInput"; }

  Ref<VehicleController> car;  // found on the same object at start when not set

  // Pedals, shown in every mode.
  Ref<Button> AccelerateButton;
  Ref<Button> BrakeButton;
  // Touch-button mode: the object holding the two steering buttons, and the buttons.
  Ref<GameObject> SteerButtons;
  Ref<Button> LeftButton;
  Ref<Button> RightButton;
  // Steering-wheel mode: the wheel (a UI image) and an optional knob on its rim that shows the angle.
  Ref<RectTransform> SteeringWheel;
  Ref<RectTransform> WheelKnob;
  float MaxWheelAngle = 135;     // degrees of wheel turn for full lock
  float WheelReturnSpeed = 540;  // degrees per second back to the centre once let go
  // Tilt mode: an optional hint shown while tilting steers.
  Ref<GameObject> TiltHint;
  float TiltFullAngle = 30;      // degrees of device roll for full lock
  float MouseFullOffset = 0.8f;  // fraction of half the screen width from the centre for full lock
  float TiltDeadZone = 0.05f;    // steering below this is read as straight ahead

  int32_t ControllerPad = 0;

  // The controls this frame, from every source.
  VehicleControls Controls();
  // The wheel's current turn in degrees, clockwise positive (right).
  float WheelAngle() const { return wheelAngle_; }

  // Touch is the player's input here, so the pedals and the mode's widgets are shown.
  static bool TouchControlsWanted();

  // Steering from a device roll, for an acceleration vector in g: asin of its x over the full angle.
  static float TiltSteering(Vector3 acceleration, float fullAngleDegrees, float deadZone);
  // Steering from the mouse's x against the screen's width.
  static float MouseSteering(float mouseX, float screenWidth, float fullOffset, float deadZone);

 protected:
  void Start() override;
  void Update() override;

 private:
  class Source;

  void Refresh();  // once per frame: the wheel's drag and the widgets of the mode
  void TrackWheel(float deltaTime);
  // What the mode's widgets depend on; they are set again only when it changes.
  struct WidgetSituation {
    MobileSteeringMode mode = MobileSteeringMode::TouchButtons;
    bool handheld = false;
    bool touch = false;  // touch controls wanted (TouchControlsWanted)
    bool mousePresent = false;
    bool operator==(const WidgetSituation&) const = default;
  };
  void ShowModeWidgets(const WidgetSituation& now);
  VehicleControls KeyboardControls() const;
  VehicleControls ControllerControls() const;
  VehicleControls TouchControls(MobileSteeringMode mode) const;

  std::shared_ptr<Source> source_;
  int64_t refreshedFrame_ = -1;
  WidgetSituation shownFor_;
  bool widgetsShown_ = false;
  int wheelFinger_ = 0;
  bool wheelHeld_ = false;
  float wheelAngle_ = 0;
  float wheelLastTouchAngle_ = 0;
};

}  // namespace airtime
