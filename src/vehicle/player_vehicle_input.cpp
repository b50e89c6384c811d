/*
 * Turns the player's devices into one set of vehicle controls. Start gives the vehicle a Source,
 * and each read of it goes through Controls, which adds up keyboard, controller, touch and
 * scripted values and clamps the total last. Update and Controls both call Refresh, which works
 * once per frame, so it doesn't matter whether the vehicle or the component runs first. Refresh
 * sets the widgets and then moves the on-screen wheel, whose angle is the only steering value
 * carried from frame to frame.
 */
#include "vehicle/player_vehicle_input.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/present/input/input.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/graphic.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/screen.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_raycast.h"
#include "platform/scene/reflection.h"
#include "platform/services/application.h"

namespace airtime {
namespace {

// Multiplying by this turns radians into degrees; dividing by it turns them back.
constexpr float kDegrees = 180.0f / 3.14159265358979f;

// An Ended or Canceled touch can still be in the list, but it no longer presses anything.
bool Down(const Touch& touch) { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }

// A finger is on the button now (sliding from one pedal to the other moves the press along).
bool Held(const Button* button) {
  // A hidden or disabled button reads as released, so pedals that are not shown add nothing to the
  // sum.
  if (!button || !button->IsActiveAndEnabled()) return false;
  for (const Touch& touch : Input::State().Touches())
    if (Down(touch) && UIButtonAt(touch.position) == button) return true;
  return false;
}

// A handheld always shows the touch controls; elsewhere the first touch brings them up.
bool TouchWanted(bool handheld, const InputState& input) { return handheld || input.TouchInput(); }

bool Key2(Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); }

// Both directions at once cancel to 0.
float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

void SetShown(GameObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Zero inside the dead zone, then rescaled so that steering grows from 0 at its edge instead of
// jumping. With a zone of 0.05, 0.04 gives 0, 0.525 gives 0.475 / 0.95 = 0.5, and 1 still gives 1.
// Callers pass values within -1 to 1, so a zone of 1 or more returns 0 before the division.
float ApplyDeadZone(float value, float deadZone) {
  float size = std::abs(value);
  if (size <= deadZone) return 0;
  return std::copysign(std::min(1.0f, (size - deadZone) / (1 - deadZone)), value);
}

// A resting mouse must not steer: desktop tilt reads the mouse only while a button is held.
bool MouseHeld() {
  return Input::GetMouseButton(static_cast<int>(MouseButton::Left)) ||
         Input::GetMouseButton(static_cast<int>(MouseButton::Right)) ||
         Input::GetMouseButton(static_cast<int>(MouseButton::Middle));
}

void SetLabel(GameObject* object, const char* text) {
  if (Text* label = object ? object->GetComponent<Text>() : nullptr; label && label->text != text) label->text = text;
}

// Throttle and steering add and may leave -1 to 1 here; Controls clamps them after the last sum.
// Brakes take the stronger value, so two half-pressed brakes stay at half.
VehicleControls Sum(const VehicleControls& a, const VehicleControls& b) {
  // Keys and a stick held together steer as the stick does.
  const bool aKeys = a.digitalSteering || a.steering == 0, bKeys = b.digitalSteering || b.steering == 0;
  return {a.throttle + b.throttle, a.steering + b.steering, std::max(a.brake, b.brake), a.handbrake || b.handbrake,
          aKeys && bKeys && (a.digitalSteering || b.digitalSteering)};
}

}  // namespace

// What the VehicleController holds: the component may be destroyed before the vehicle lets go.
class PlayerVehicleInput::Source final : public VehicleInput {
 public:
  explicit Source(PlayerVehicleInput* owner) : owner_(owner) {}
  VehicleControls Read(const VehicleController&) override {
    // Looked up on each read: once the component is gone the vehicle gets default controls.
    PlayerVehicleInput* owner = owner_.Get();
    return owner ? owner->Controls() : VehicleControls{};
  }

 private:
  Ref<PlayerVehicleInput> owner_;
};

void PlayerVehicleInput::Describe(TypeBuilder<PlayerVehicleInput>& t) {
  t.Field("car", &PlayerVehicleInput::car);
  t.Field("AccelerateButton", &PlayerVehicleInput::AccelerateButton);
  t.Field("BrakeButton", &PlayerVehicleInput::BrakeButton);
  t.Field("SteerButtons", &PlayerVehicleInput::SteerButtons);
  t.Field("LeftButton", &PlayerVehicleInput::LeftButton);
  t.Field("RightButton", &PlayerVehicleInput::RightButton);
  t.Field("SteeringWheel", &PlayerVehicleInput::SteeringWheel);
  t.Field("WheelKnob", &PlayerVehicleInput::WheelKnob);
  t.Field("MaxWheelAngle", &PlayerVehicleInput::MaxWheelAngle);
  t.Field("WheelReturnSpeed", &PlayerVehicleInput::WheelReturnSpeed);
  t.Field("TiltHint", &PlayerVehicleInput::TiltHint);
  t.Field("TiltFullAngle", &PlayerVehicleInput::TiltFullAngle);
  t.Field("MouseFullOffset", &PlayerVehicleInput::MouseFullOffset);
  t.Field("TiltDeadZone", &PlayerVehicleInput::TiltDeadZone);
  t.Field("ControllerPad", &PlayerVehicleInput::ControllerPad);
}

void PlayerVehicleInput::Start() {
  if (!car) car = GetGameObject().GetComponent<VehicleController>();
  VehicleController* vehicle = car.Get();
  if (!vehicle) {
    Log::Error("PlayerVehicleInput on '" + GetGameObject().Path() +
               "' needs a VehicleController on the same object or in its 'car' field; the player cannot drive");
    // No source is installed, but Update still runs Refresh, so the widgets and the wheel keep
    // working.
    return;
  }
  // All three are divisors in the steering formulas, and MaxWheelAngle is also both bounds of a
  // clamp, which needs the lower one not to exceed the upper.
  if (MaxWheelAngle <= 0 || TiltFullAngle <= 0 || MouseFullOffset <= 0) {
    Log::Warning("PlayerVehicleInput on '" + GetGameObject().Path() +
                 "': MaxWheelAngle, TiltFullAngle and MouseFullOffset must be above 0; using 135, 30 and 0.8");
    if (MaxWheelAngle <= 0) MaxWheelAngle = 135;
    if (TiltFullAngle <= 0) TiltFullAngle = 30;
    if (MouseFullOffset <= 0) MouseFullOffset = 0.8f;
  }
  source_ = std::make_shared<Source>(this);
  vehicle->SetInput(source_);
  // Puts the widgets in their proper state now instead of at the first Update.
  Refresh();
}

void PlayerVehicleInput::Update() { Refresh(); }

VehicleControls PlayerVehicleInput::Controls() {
  // The wheel angle must be this frame's before TouchControls reads it.
  Refresh();
  VehicleControls sum = Sum(Sum(KeyboardControls(), ControllerControls()), TouchControls(MobileSteering::Mode()));
  const VehicleInputState& scripted = Input::Vehicle();
  // Scripted values join the live ones rather than replace them.
  if (scripted.scripted) sum = Sum(sum, {scripted.throttle, scripted.steer, scripted.brake, false});
  // Clamped only after every source is in. W, a full right trigger and the touch brake pedal give
  // 1 + 1 - 1 = 1; clamping after each sum would give 0.
  sum.throttle = std::clamp(sum.throttle, -1.0f, 1.0f);
  sum.steering = std::clamp(sum.steering, -1.0f, 1.0f);
  sum.brake = std::clamp(sum.brake, 0.0f, 1.0f);
  return sum;
}

VehicleControls PlayerVehicleInput::KeyboardControls() const {
  VehicleControls c;
  c.throttle = Axis(Key2(Key::DownArrow, Key::S), Key2(Key::UpArrow, Key::W));
  c.steering = Axis(Key2(Key::LeftArrow, Key::A), Key2(Key::RightArrow, Key::D));
  // Left and right together cancel, and then the keys do not count as steering.
  c.digitalSteering = c.steering != 0;
  c.brake = Input::GetKey(Key::Space) ? 1.0f : 0.0f;
  return c;
}

VehicleControls PlayerVehicleInput::ControllerControls() const {
  const int pad = ControllerPad;
  VehicleControls c;
  const float stick = Input::GetAxis(ControllerAxis::LeftX, pad);
  const float dpad =
      Axis(Input::GetButton(ControllerButton::DPadLeft, pad), Input::GetButton(ControllerButton::DPadRight, pad));
  c.steering = stick + dpad;
  // Any stick deflection makes the steering analogue, even with the pad pressed too.
  c.digitalSteering = stick == 0 && dpad != 0;
  // A counts as a full right trigger: A with the left trigger half pulled gives 1 - 0.5 = 0.5.
  c.throttle = Input::GetAxis(ControllerAxis::TriggerRight, pad) - Input::GetAxis(ControllerAxis::TriggerLeft, pad) +
               (Input::GetButton(ControllerButton::A, pad) ? 1.0f : 0.0f);
  bool braking = Input::GetButton(ControllerButton::B, pad) || Input::GetButton(ControllerButton::X, pad);
  c.brake = braking ? 1.0f : 0.0f;
  return c;
}

VehicleControls PlayerVehicleInput::TouchControls(MobileSteeringMode mode) const {
  VehicleControls c;
  // The brake pedal pulls back: it brakes while rolling forward and then reverses.
  c.throttle = Axis(Held(BrakeButton.Get()), Held(AccelerateButton.Get()));
  // The mode chooses the steering only; the pedals above are read in every mode.
  switch (mode) {
    case MobileSteeringMode::TouchButtons:
      c.steering = Axis(Held(LeftButton.Get()), Held(RightButton.Get()));
      c.digitalSteering = c.steering != 0;
      break;
    case MobileSteeringMode::SteeringWheel:
      // TrackWheel keeps the angle within MaxWheelAngle either way, so this stays within -1 to 1:
      // 67.5 of 135 degrees is half lock.
      if (SteeringWheel && SteeringWheel->IsActiveAndEnabled()) c.steering = wheelAngle_ / MaxWheelAngle;
      break;
    case MobileSteeringMode::Tilt:
      if (Application::IsHandheld())
        c.steering = TiltSteering(Input::Acceleration(), TiltFullAngle, TiltDeadZone);
      else if (Input::State().MousePresent() && MouseHeld())
        c.steering =
            MouseSteering(Input::MousePosition().x, static_cast<float>(Screen::Width()), MouseFullOffset, TiltDeadZone);
      break;
  }
  return c;
}

float PlayerVehicleInput::TiltSteering(Vector3 acceleration, float fullAngleDegrees, float deadZone) {
  // Shaking the device can push x past 1 g, where asin has no value, hence the clamp. At x = 0.5
  // the roll is 30 degrees, full lock with a full angle of 30.
  float roll = std::asin(std::clamp(acceleration.x, -1.0f, 1.0f)) * kDegrees;
  return ApplyDeadZone(std::clamp(roll / fullAngleDegrees, -1.0f, 1.0f), deadZone);
}

float PlayerVehicleInput::MouseSteering(float mouseX, float screenWidth, float fullOffset, float deadZone) {
  // At least 1, so a zero screen width cannot cause a division by zero. On a 1920-pixel screen
  // with a full offset of 0.8, full lock is 768 pixels from the centre.
  float half = std::max(1.0f, screenWidth * 0.5f);
  return ApplyDeadZone(std::clamp((mouseX - half) / (half * fullOffset), -1.0f, 1.0f), deadZone);
}

void PlayerVehicleInput::Refresh() {
  // A second pass in the same frame would move the wheel's spring-back twice.
  if (refreshedFrame_ == Time::FrameCount()) return;
  refreshedFrame_ = Time::FrameCount();
  // Only this component shows and hides the widgets, so they change only when what they show does.
  // Each reading taken once: this runs every frame.
  const bool handheld = Application::IsHandheld();
  const InputState& input = Input::State();
  const WidgetSituation now{MobileSteering::Mode(), handheld, TouchWanted(handheld, input), input.MousePresent()};
  // The first pass must set the widgets even if the situation equals the default shownFor_.
  if (!widgetsShown_ || !(now == shownFor_)) ShowModeWidgets(now);
  widgetsShown_ = true;
  shownFor_ = now;
  // Comes after the widgets, so a wheel hidden just now is reset in the same frame. Unscaled time
  // lets the wheel return at its usual speed when game time is slowed.
  TrackWheel(Time::UnscaledDeltaTime());
}

bool PlayerVehicleInput::TouchControlsWanted() { return TouchWanted(Application::IsHandheld(), Input::State()); }

void PlayerVehicleInput::ShowModeWidgets(const WidgetSituation& now) {
  // Keyboard and controller players get a clear view; the first touch brings the controls up.
  const MobileSteeringMode mode = now.mode;
  const bool touch = now.touch;
  if (Button* pedal = AccelerateButton.Get()) SetShown(&pedal->GetGameObject(), touch);
  if (Button* pedal = BrakeButton.Get()) SetShown(&pedal->GetGameObject(), touch);
  SetShown(SteerButtons.Get(), touch && mode == MobileSteeringMode::TouchButtons);
  if (RectTransform* wheel = SteeringWheel.Get())
    SetShown(&wheel->GetGameObject(), touch && mode == MobileSteeringMode::SteeringWheel);
  // A desktop mouse can steer by tilt without any touch, so the hint shows for it too.
  const bool mouseTilt = !now.handheld && now.mousePresent;
  SetShown(TiltHint.Get(), mode == MobileSteeringMode::Tilt && (touch || mouseTilt));
  SetLabel(TiltHint.Get(), now.handheld ? "Tilt to steer" : "Hold a mouse button and move it to steer");
}

void PlayerVehicleInput::TrackWheel(float deltaTime) {
  RectTransform* wheel = SteeringWheel.Get();
  if (!wheel || !wheel->IsActiveAndEnabled()) {
    // A hidden wheel lets go and centres, so it does not come back still turned.
    wheelHeld_ = false;
    wheelAngle_ = 0;
    return;
  }
  const Vector2 centre = wheel->ScreenRect().Center();
  auto angleOf = [&](Vector2 p) { return std::atan2(p.y - centre.y, p.x - centre.x) * kDegrees; };

  const Touch* finger = nullptr;
  for (const Touch& touch : Input::State().Touches()) {
    if (wheelHeld_ && touch.fingerId == wheelFinger_) finger = &touch;
    // Only a touch that starts on the wheel grabs it; a finger sliding onto it does not, unlike
    // the pedals. Once one finger has it, others are ignored.
    if (!wheelHeld_ && touch.phase == TouchPhase::Began) {
      UIHit hit = UIRaycast(touch.position);
      if (hit.graphic && hit.graphic->GetGameObject().GetTransform().IsChildOf(wheel->GetGameObject().GetTransform())) {
        wheelHeld_ = true;
        wheelFinger_ = touch.fingerId;
        // Starting from the finger's own angle makes the first turn 0, so grabbing the wheel never
        // jerks it.
        wheelLastTouchAngle_ = angleOf(touch.position);
        finger = &touch;
      }
    }
  }
  // A finger missing from the list counts as lifted. The angle stays and starts returning below in
  // this same frame.
  if (wheelHeld_ && (!finger || !Down(*finger))) wheelHeld_ = false;

  if (wheelHeld_) {
    // Screen angles grow anticlockwise; the wheel turns right when the finger goes clockwise.
    float now = angleOf(finger->position);
    // Takes the short way across the seam at 180 degrees: from 179 to -179 the difference is -358,
    // which becomes 2.
    float delta = std::remainder(now - wheelLastTouchAngle_, 360.0f);
    wheelLastTouchAngle_ = now;
    // Turning past the stop is not stored: at 135, another 20 degrees clockwise stays 135, and 10
    // back gives 125 at once.
    wheelAngle_ = std::clamp(wheelAngle_ - delta, -MaxWheelAngle, MaxWheelAngle);
  } else {
    float step = WheelReturnSpeed * deltaTime;
    // The last step lands on 0 exactly instead of swinging past it. At 540 degrees per second,
    // full lock of 135 takes a quarter of a second.
    wheelAngle_ = std::abs(wheelAngle_) <= step ? 0 : wheelAngle_ - std::copysign(step, wheelAngle_);
  }

  // The UI does not draw rotated images, so a knob on the rim shows how far the wheel is turned.
  if (RectTransform* knob = WheelKnob.Get()) {
    float radius = std::min(wheel->sizeDelta.x, wheel->sizeDelta.y) * 0.4f;
    float a = wheelAngle_ / kDegrees;
    // Sine for x and cosine for y put angle 0 at the top and positive angles to the right. A 200
    // by 200 wheel has a radius of 80, so 90 degrees gives (80, 0).
    knob->anchoredPosition = {radius * std::sin(a), radius * std::cos(a)};
  }
}

}  // namespace airtime
