/*
 * Feeds keys, controller axes, touches, mouse moves and acceleration into the engine's input
 * state, runs frames, and checks what PlayerVehicleInput makes of them. The fixture builds a car
 * and a canvas of controls and hands the widgets to the component. A table of cases covers the
 * mapping to throttle, steering and brake; the other tests cover which widgets show, dragging the
 * wheel, driving, an autopilot taking over and the static steering formulas. The usual order is
 * mode or platform, a frame, input, then more frames before the checks, because fed input takes
 * effect only when a frame runs.
 */
#include "vehicle/player_vehicle_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/present/input/input_system.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/screen.h"
#include "platform/services/application.h"
#include "tests/vehicle/course_fixture.h"

namespace airtime::testing {
namespace {

// A vehicle on flat ground with the player's input and an on-screen controls group laid out like
// the gameplay scene's: pedals on the right, steering buttons, wheel and tilt hint on the left.
class PlayerInputTest : public CourseTest {
 public:
  PlayerInputTest() {
    // The mode is set through a static call and so outlives a test. The constructor picks a known
    // mode and the destructor puts it back, so a wheel or tilt test cannot change the next one.
    MobileSteering::SetMode(MobileSteeringMode::TouchButtons);
    Ground({400, 1, 400});
    GameObject& car = Vehicle()->GetGameObject();
    player = car.AddComponent<PlayerVehicleInput>();

    GameObject* canvas = NewObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* controls = Widget("Controls", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, false);
    player->AccelerateButton =
        Widget("Accelerate", controls, {1, 0}, {-150, 150}, {200, 200}, true)->GetComponent<Button>();
    player->BrakeButton = Widget("Brake", controls, {1, 0}, {-400, 150}, {200, 200}, true)->GetComponent<Button>();
    // Left and Right hang under one group, so activating or hiding that single object switches
    // both steering buttons.
    GameObject* steer = Widget("SteerButtons", controls, {0, 0}, {0, 0}, {10, 10}, false);
    player->SteerButtons = steer;
    player->LeftButton = Widget("Left", steer, {0, 0}, {150, 150}, {200, 200}, true)->GetComponent<Button>();
    player->RightButton = Widget("Right", steer, {0, 0}, {400, 150}, {200, 200}, true)->GetComponent<Button>();
    GameObject* wheel = Widget("Wheel", controls, {0, 0}, {300, 300}, {400, 400}, false);
    wheel->AddComponent<Image>();
    player->SteeringWheel = wheel->GetComponent<RectTransform>();
    player->WheelKnob = Widget("Knob", wheel, {0.5f, 0.5f}, {0, 160}, {40, 40}, false)->GetComponent<RectTransform>();
    player->TiltHint = Widget("TiltHint", controls, {0, 0}, {300, 300}, {10, 10}, false);
    engine->RunFrame();
  }
  ~PlayerInputTest() override { MobileSteering::SetMode(MobileSteeringMode::TouchButtons); }

 protected:
  // Makes a child of parent with its own RectTransform. Only with button set does it get an Image
  // and a Button, so callers that go on to GetComponent<Button> must pass true.
  GameObject* Widget(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                     bool button) {
    GameObject* object = ActiveScene().CreateObject(name, &parent->GetTransform());
    object->AddComponent<RectTransform>()->SetAnchored(anchor, position, size);
    if (button) {
      object->AddComponent<Image>();
      object->AddComponent<Button>();
    }
    return object;
  }
  // The live state by reference: what a test feeds here is picked up by the next frame it runs.
  InputState& In() { return present.input->State(); }

 public:
  // Public, like the other helpers and player, because the feed functions in kCases are lambdas
  // outside the class. The point comes from the laid-out rectangle, so touches keep hitting the
  // button if the layout numbers change.
  Vector2 Centre(Ref<Button> button) {
    return button->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
  }
  Vector2 WheelCentre() { return player->SteeringWheel->ScreenRect().Center(); }
  // A point on the wheel at a given turn from the top, with y pointing up: 0 lies straight above
  // the centre and 90 straight to its right, hence sin for x and cos for y. The radius is 0.4 of
  // the height, inside the rim at 0.5, so the touch lands on the wheel.
  Vector2 WheelPoint(float degreesClockwiseFromTop) {
    float a = degreesClockwiseFromTop * 3.14159265f / 180;
    float r = player->SteeringWheel->ScreenRect().height * 0.4f;
    return WheelCentre() + Vector2{r * std::sin(a), r * std::cos(a)};
  }

  PlayerVehicleInput* player = nullptr;
};

// One row of the mapping table. Throttle and steering run from -1 to 1, with negative meaning
// reverse and left; brake is a separate value that the brake pedal does not set.
struct InputCase {
  const char* name;
  MobileSteeringMode mode;
  bool handheld;
  // Runs once, after the mode has had a frame to settle. It gets the fixture to look up widget
  // positions and the input state to feed.
  std::function<void(PlayerInputTest&, InputState&)> feed;
  float throttle, steering, brake;
};

class PlayerInputMapping : public PlayerInputTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(PlayerInputMapping, FeedsTheVehicleTheMappedControls) {
  const InputCase& c = GetParam();
  ApplicationSettings settings;
  // Handheld must be asked for; the other rows run with the default settings.
  if (c.handheld) settings.platform = PlatformKind::Handheld;
  ScopedApplicationSettings scoped(settings);
  MobileSteering::SetMode(c.mode);
  // Gives the component a frame in the chosen mode before any touch arrives, so the widgets
  // already match that mode.
  engine->RunFrame();
  c.feed(*this, In());
  // The touch cases run with desktop settings, where the controls appear only once a touch has
  // been seen, so the checks wait for a second frame after the feed.
  engine->RunFrames(2);

  VehicleControls got = player->Controls();
  // Throttle and steering may be analogue and pass through a dead zone, so they get some
  // tolerance. Brake is either 0 or 1 in the table and is compared almost exactly.
  EXPECT_NEAR(got.throttle, c.throttle, 0.02f);
  EXPECT_NEAR(got.steering, c.steering, 0.02f);
  EXPECT_NEAR(got.brake, c.brake, 1e-6f);
  EXPECT_NEAR(vehicle->ThrottleInput(), c.throttle, 0.02f) << "the vehicle reads this input";
}

// Presses without releasing, so the keys are still held in the frames that follow.
void Keys(InputState& in, std::initializer_list<Key> keys) {
  for (Key k : keys) in.FeedKey(k, true);
}
// The controller is reported as connected before its axis moves, so the value belongs to a known
// pad.
void Pad(InputState& in, ControllerAxis axis, float value) {
  in.FeedControllerConnected(0, true);
  in.FeedControllerAxis(0, axis, value);
}

// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores. The stick rows fit a dead zone of 0.15 with the rest rescaled: 0.1 gives 0, and
// 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
const InputCase kCases[] = {
    {"Nothing", MobileSteeringMode::TouchButtons, false, [](auto&, auto&) {}, 0, 0, 0},
    {"UpArrow", MobileSteeringMode::TouchButtons, false, [](auto&, auto& in) { Keys(in, {Key::UpArrow}); }, 1, 0, 0},
    {"W_D", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) {
       Keys(in, {Key::W, Key::D});
     },
     1, 1, 0},
    {"S_A", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) {
       // S asks for reverse, so it shows up as throttle -1 while brake stays 0.
       Keys(in, {Key::S, Key::A});
     },
     -1, -1, 0},
    {"LeftAndRightCancel", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) {
       // The two directions add up, -1 + 1 = 0, so neither key wins.
       Keys(in, {Key::LeftArrow, Key::RightArrow});
     },
     0, 0, 0},
    {"SpaceBrakes", MobileSteeringMode::TouchButtons, false, [](auto&, auto& in) { Keys(in, {Key::Space}); }, 0, 0, 1},
    {"StickInsideDeadZone", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) { Pad(in, ControllerAxis::LeftX, 0.1f); }, 0, 0, 0},
    {"StickHalfLeft", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) { Pad(in, ControllerAxis::LeftX, -0.575f); }, 0, -0.5f, 0},
    {"StickFullRight", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) { Pad(in, ControllerAxis::LeftX, 1.0f); }, 0, 1, 0},
    {"RightTrigger", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) { Pad(in, ControllerAxis::TriggerRight, 1.0f); }, 1, 0, 0},
    {"LeftTriggerReverses", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) { Pad(in, ControllerAxis::TriggerLeft, 1.0f); }, -1, 0, 0},
    {"PadB_Brakes", MobileSteeringMode::TouchButtons, false,
     [](auto&, auto& in) {
       in.FeedControllerConnected(0, true);
       in.FeedControllerButton(0, ControllerButton::B, true);
     },
     0, 0, 1},
    {"TouchAccelerateAndLeft", MobileSteeringMode::TouchButtons, false,
     [](auto& t, auto& in) {
       // Two finger ids stand for two fingers held at once; pedal and steering must be read
       // independently.
       in.FeedTouchDown(1, t.Centre(t.player->AccelerateButton));
       in.FeedTouchDown(2, t.Centre(t.player->LeftButton));
     },
     1, -1, 0},
    {"TouchBrakePedalAndRight", MobileSteeringMode::TouchButtons, false,
     [](auto& t, auto& in) {
       // The on-screen brake pedal behaves like S and the left trigger: it gives throttle -1, not
       // brake 1.
       in.FeedTouchDown(1, t.Centre(t.player->BrakeButton));
       in.FeedTouchDown(2, t.Centre(t.player->RightButton));
     },
     -1, 1, 0},
    {"SteerButtonsHiddenInWheelMode", MobileSteeringMode::SteeringWheel, false,
     [](auto& t, auto& in) { in.FeedTouchDown(2, t.Centre(t.player->LeftButton)); }, 0, 0, 0},
    {"TiltByMouseRightOfCentre", MobileSteeringMode::Tilt, false,
     [](auto&, auto& in) {
       // On a 1280 wide screen full lock lies 0.8 of the half width from the centre, 640 * 0.8 =
       // 512 pixels. The mouse is at 0.43 of that, and the 0.05 dead zone makes it (0.43 - 0.05) /
       // 0.95 = 0.4.
       in.FeedMouseMove({640 + 0.43f * 512, 360});
       in.FeedMouseButton(MouseButton::Right, true);
     },  // 0.4 after the dead zone
     0, 0.4f, 0},
    {"TiltByARestingMouseDoesNotSteer", MobileSteeringMode::Tilt, false,
     [](auto&, auto& in) {
       // With a button held, 460 / 512 = 0.9 of full lock would steer hard right. No button is
       // down, so the result must stay 0.
       in.FeedMouseMove({1100, 360});
     },
     0, 0, 0},
    {"TiltByMouseAtCentreIsStraight", MobileSteeringMode::Tilt, false,
     [](auto&, auto& in) {
       in.FeedMouseMove({650, 100});
     },
     0, 0, 0},
    {"TiltByMouseFarLeft", MobileSteeringMode::Tilt, false,
     [](auto&, auto& in) {
       // 640 pixels left of centre is -640 / 512 = -1.25, which is limited to -1. The left button
       // enables mouse steering as the right one does.
       in.FeedMouseMove({0, 360});
       in.FeedMouseButton(MouseButton::Left, true);
     },
     0, -1, 0},
    {"TiltByDeviceOnHandheld", MobileSteeringMode::Tilt, true,
     [](auto&, auto& in) {
       // A 15 degree roll of a 30 degree full lock: half steer before the dead zone.
       float x = std::sin(15.0f * 3.14159265f / 180);
       // A level device reads (0, -1, 0). Rolled by 15 degrees it reads about (0.26, -0.97, 0),
       // and the half steer becomes 0.45 / 0.95 = 0.47 after the dead zone.
       in.FeedAcceleration({x, -std::cos(15.0f * 3.14159265f / 180), 0});
       in.FeedMouseMove({0, 360});  // a handheld ignores any mouse
     },
     0, (0.5f - 0.05f) / 0.95f, 0},
    {"KeyboardAndTouchAddUp", MobileSteeringMode::TouchButtons, false,
     [](auto& t, auto& in) {
       // Sources are summed and then limited: right key plus left button gives 1 - 1 = 0 steering,
       // while the up key plus the pedal would give 2 and must come out as 1.
       Keys(in, {Key::RightArrow});
       in.FeedTouchDown(2, t.Centre(t.player->LeftButton));
       in.FeedTouchDown(1, t.Centre(t.player->AccelerateButton));
       Keys(in, {Key::UpArrow});
     },
     1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Sources, PlayerInputMapping, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, TouchControlsStayHiddenForKeyboardMouseAndScriptClicksAndShowAfterATouch) {
  // False means the pedals and the steering group are both hidden. Each call also checks that the
  // two pedals agree.
  auto shown = [&] {
    bool pedals = player->AccelerateButton->GetGameObject().ActiveSelf();
    EXPECT_EQ(player->BrakeButton->GetGameObject().ActiveSelf(), pedals);
    return pedals || player->SteerButtons->ActiveSelf();
  };
  EXPECT_FALSE(shown()) << "a desktop starts without touch controls";
  In().FeedKey(Key::UpArrow, true);
  In().FeedMouseMove({640, 360});
  In().FeedMouseButton(MouseButton::Left, true);
  // A script click arrives through the same touch call as a finger, so only its reserved id tells
  // the two apart.
  In().FeedTouchDown(kScriptClickFingerId, {640, 360});
  engine->RunFrames(2);
  In().FeedMouseButton(MouseButton::Left, false);
  In().FeedTouchUp(kScriptClickFingerId, {640, 360});
  engine->RunFrames(2);
  EXPECT_FALSE(shown()) << "keys, the mouse and script clicks are not touches";

  // This point lies well above the controls along the bottom edge: a touch anywhere reveals them,
  // not just one on a button.
  In().FeedTouchDown(4, {900, 600});
  engine->RunFrame();
  EXPECT_TRUE(shown()) << "the first touch brings the controls up";
  In().FeedTouchUp(4, {900, 600});
  engine->RunFrames(3);
  EXPECT_TRUE(shown()) << "and they stay";
}

TEST_F(PlayerInputTest, AHandheldShowsTouchControlsFromTheStart) {
  ApplicationSettings settings;
  settings.platform = PlatformKind::Handheld;
  // The constructor has already run a frame with the default settings, so this also shows that a
  // later change of platform is noticed.
  ScopedApplicationSettings scoped(settings);
  engine->RunFrame();
  EXPECT_TRUE(player->AccelerateButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(player->SteerButtons->ActiveSelf());
}

TEST_F(PlayerInputTest, ShowsOnlyTheWidgetsOfTheCurrentMode) {
  In().FeedTouchDown(4, {900, 600});  // a touch screen
  engine->RunFrame();
  In().FeedTouchUp(4, {900, 600});
  struct {
    MobileSteeringMode mode;
    bool buttons, wheel, tilt;
  } cases[] = {
      {MobileSteeringMode::TouchButtons, true, false, false},
      {MobileSteeringMode::SteeringWheel, false, true, false},
      {MobileSteeringMode::Tilt, false, false, true},
  };
  // The modes are switched in turn on the same component, so each step also checks that the
  // previous mode's widget is put away.
  for (const auto& c : cases) {
    MobileSteering::SetMode(c.mode);
    engine->RunFrame();
    EXPECT_EQ(player->SteerButtons->ActiveSelf(), c.buttons);
    EXPECT_EQ(player->SteeringWheel->GetGameObject().ActiveSelf(), c.wheel);
    EXPECT_EQ(player->TiltHint->ActiveSelf(), c.tilt);
    // ActiveInHierarchy also needs the parents to be active, so hiding the whole controls group
    // would fail here.
    EXPECT_TRUE(player->AccelerateButton->GetGameObject().ActiveInHierarchy()) << "pedals show in every mode";
  }
}

TEST_F(PlayerInputTest, WheelTurnsWithTheDraggingFingerStopsAtFullLockAndCentresWhenLetGo) {
  MobileSteering::SetMode(MobileSteeringMode::SteeringWheel);
  engine->RunFrame();
  // The finger takes hold at the top with the wheel centred, so from here on the finger's angle
  // and the expected wheel angle are the same number.
  In().FeedTouchDown(3, WheelPoint(0));
  engine->RunFrame();
  In().FeedTouchMove(3, WheelPoint(45));  // a quarter of the way round to the right... and on
  engine->RunFrame();
  EXPECT_NEAR(player->WheelAngle(), 45, 0.5f);
  EXPECT_NEAR(player->Controls().steering, 45.0f / 135, 0.01f);
  // At rest the knob sits at (0, 160), straight above the centre, so a clockwise turn must give it
  // a positive x.
  Vector2 knob = player->WheelKnob->anchoredPosition;
  EXPECT_GT(knob.x, 0) << "the knob moves round to the right";

  // The finger moves in steps of 60 degrees at most, so its direction is never in doubt. The last
  // step crosses the bottom of the wheel, where an angle measured from the top changes from +180
  // to -180; the wheel must stay at right lock rather than jump to the left.
  for (float a : {100.0f, 160.0f, 220.0f}) {  // past the full lock of 135 degrees
    In().FeedTouchMove(3, WheelPoint(a));
    engine->RunFrame();
  }
  EXPECT_FLOAT_EQ(player->WheelAngle(), 135);
  EXPECT_FLOAT_EQ(player->Controls().steering, 1);

  In().FeedTouchUp(3, WheelPoint(220));
  engine->RunFrames(2);
  // Two frames only show that the return has begun; it is a gradual turn, not a jump to 0.
  EXPECT_LT(player->WheelAngle(), 135);
  engine->RunFrames(30);  // 540 degrees a second brings it home within a quarter second
  EXPECT_FLOAT_EQ(player->WheelAngle(), 0);
  EXPECT_FLOAT_EQ(player->Controls().steering, 0);
}

TEST_F(PlayerInputTest, TouchOutsideTheWheelDoesNotTurnIt) {
  MobileSteering::SetMode(MobileSteeringMode::SteeringWheel);
  engine->RunFrame();
  // The wheel is near the bottom left corner, far from this touch, so the drag that follows must
  // be ignored even in wheel mode.
  In().FeedTouchDown(4, {1100, 600});
  engine->RunFrame();
  In().FeedTouchMove(4, {1200, 500});
  engine->RunFrame();
  EXPECT_FLOAT_EQ(player->WheelAngle(), 0);
}

TEST_F(PlayerInputTest, HoldingTheAcceleratorDrivesAndTheLeftButtonTurnsTheCarLeft) {
  In().FeedTouchDown(1, Centre(player->AccelerateButton));
  Run(2);
  EXPECT_GT(vehicle->ForwardSpeed(), 3) << "the car drives on the held pedal";
  const Vector3 before = vehicle->GetTransform().Forward();
  // The accelerator finger is still down. The car has to be rolling for the steering to swing its
  // nose round.
  In().FeedTouchDown(2, Centre(player->LeftButton));
  Run(1.5f);
  const Vector3 after = vehicle->GetTransform().Forward();
  // Facing +z with +x to the right: turning left swings the nose towards -x.
  EXPECT_LT(after.x, before.x - 0.1f);
}

TEST_F(PlayerInputTest, TheAutopilotTakesOverAndTheComponentDoesNotTakeItBack) {
  auto autopilot = std::make_shared<DirectVehicleInput>();
  autopilot->controls.throttle = 0.5f;
  vehicle->SetInput(autopilot);
  // The held key gives the component a command of its own, and three frames give it time to
  // reinstall itself. If it did, the vehicle would no longer read the autopilot's 0.5.
  In().FeedKey(Key::DownArrow, true);
  engine->RunFrames(3);
  EXPECT_EQ(vehicle->Input(), autopilot.get());
  EXPECT_NEAR(vehicle->ThrottleInput(), 0.5f, 1e-6f);
}

// The tilt arguments are acceleration, degrees for full lock and dead zone. (-0.9, -0.4) is a roll
// of about 66 degrees and is limited to -1; (0.01, -1) is about 0.6 degrees, 0.6 / 30 = 0.02,
// inside the 0.05 zone. For the mouse, x = -50 gives -690 / 512 = -1.35, again limited to -1.
TEST(PlayerInputRules, TiltAndMouseSteeringHoldToFullLockAndKeepAStraightAheadZone) {
  EXPECT_FLOAT_EQ(PlayerVehicleInput::TiltSteering({0, -1, 0}, 30, 0.05f), 0);
  EXPECT_FLOAT_EQ(PlayerVehicleInput::TiltSteering({1, 0, 0}, 30, 0.05f), 1);
  EXPECT_FLOAT_EQ(PlayerVehicleInput::TiltSteering({-0.9f, -0.4f, 0}, 30, 0.05f), -1);
  EXPECT_FLOAT_EQ(PlayerVehicleInput::TiltSteering({0.01f, -1, 0}, 30, 0.05f), 0);
  EXPECT_FLOAT_EQ(PlayerVehicleInput::MouseSteering(640, 1280, 0.8f, 0.05f), 0);
  EXPECT_FLOAT_EQ(PlayerVehicleInput::MouseSteering(1280, 1280, 0.8f, 0.05f), 1);
  EXPECT_FLOAT_EQ(PlayerVehicleInput::MouseSteering(-50, 1280, 0.8f, 0.05f), -1);
}

}  // namespace
}  // namespace airtime::testing
