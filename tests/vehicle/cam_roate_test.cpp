/*
 * Feeds finger events to an orbiting camera frame by frame and compares its step x, its field of
 * view and its position with expected values. The fixture builds the scene; each test feeds
 * touches to the input state first and runs a frame afterwards, so that frame reacts to them. No
 * finger or two fingers ease x and the field of view towards idle values, one moving finger steers
 * them, and one still finger freezes them while the camera keeps turning.
 */
#include "vehicle/scene_behaviours/cam_roate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/present/input/input_system.h"
#include "platform/present/render/camera.h"
#include "tests/support/test_env.h"

namespace airtime {
namespace {

// A display stand: the vehicle at the origin and the main camera 10 m behind it, orbiting.
class CamRoateTest : public testing::EngineTest {
 protected:
  CamRoateTest() {
    input = &engine->AddSystem(std::make_unique<InputSystem>())->State();
    AddScene("PlayerSelection", [](Scene&) {});
    LoadNow("PlayerSelection");
    GameObject* vehicle = NewObject("Vehicle");
    GameObject* cameraObject = NewObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 2, -10});
    camera = cameraObject->AddComponent<Camera>();
    orbit = cameraObject->AddComponent<CamRoate>();
    // The expectations depend on this range: 60 is where the field of view eases to, 50 the floor
    // it is raised to during a drag.
    orbit->minFOV = 50;
    orbit->maxFOV = 60;
    orbit->vehicleRoot = &vehicle->GetTransform();
  }

  // Each frame the finger moves `dx` pixels more (0 holds it still).
  void Drag(int frames, float dx) {
    for (int i = 0; i < frames; ++i) {
      // A zero step feeds no event at all instead of a move of zero length. fingerAt carries over
      // between calls, so a later Drag starts where the last one ended.
      if (dx != 0) input->FeedTouchMove(1, fingerAt += Vector2{dx, 0});
      engine->RunFrame();
    }
  }
  // Yaw of the camera's position around the vehicle, degrees in [0, 360).
  float OrbitYaw() const {
    Vector3 p = orbit->GetTransform().Position();
    // Both signs are flipped so that the start at (0, 2, -10) reads as 0 degrees; a camera at x =
    // -10, z = 0 would read 90.
    return Repeat360(std::atan2(-p.x, -p.z) * kRadToDeg);
  }

  InputState* input = nullptr;
  Camera* camera = nullptr;
  CamRoate* orbit = nullptr;
  Vector2 fingerAt{100, 100};
};

struct FingersCase {
  const char* name;
  int fingers;
  bool moving;
};

class CamRoateFingersTest : public CamRoateTest, public ::testing::WithParamInterface<FingersCase> {};

TEST_P(CamRoateFingersTest, AnythingButOneFingerEasesBackToTheIdleDrift) {
  orbit->x = 10;
  camera->fieldOfView = 40;
  for (int f = 0; f < GetParam().fingers; ++f) input->FeedTouchDown(f, {100.0f + 200 * f, 100});
  float x = 10, fov = 40;
  for (int frame = 0; frame < 240; ++frame) {
    if (GetParam().moving)
      for (int f = 0; f < GetParam().fingers; ++f) input->FeedTouchMove(f, {100.0f + 200 * f + 3 * frame, 100});
    engine->RunFrame();
    // The same easing worked out separately for a 1/60 s frame: x closes 5% of its gap to 0.25, so
    // 10 becomes 9.5125, and the field of view closes a sixtieth of its gap to 60, so 40 becomes
    // 40.333. Since 40 lies below minFOV, a clamp applied without a one-finger drag would fail on
    // the first frame.
    x += (0.25f - x) * 3 / 60;
    fov += (60 - fov) / 60;
    ASSERT_NEAR(orbit->x, x, 1e-4f) << "frame " << frame;
    ASSERT_NEAR(camera->fieldOfView, fov, 1e-3f) << "frame " << frame;
  }
  EXPECT_NEAR(orbit->x, 0.25f, 1e-4f) << "default speed 5 drifts at 0.25 degrees per frame";
}

INSTANTIATE_TEST_SUITE_P(Fingers, CamRoateFingersTest,
                         ::testing::Values(FingersCase{"None", 0, false}, FingersCase{"TwoStill", 2, false},
                                           FingersCase{"TwoMoving", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DragCase {
  const char* name;
  float pixelsPerFrame;
  float settlesAt;
};

class CamRoateDragTest : public CamRoateTest, public ::testing::WithParamInterface<DragCase> {};

// One pixel at speed 5 settles at 5, while 50 pixels settle at 10, the value two pixels would
// give, because larger moves are clamped.
TEST_P(CamRoateDragTest, DragSettlesAtTheClampedPixelsTimesSpeed) {
  input->FeedTouchDown(1, fingerAt);
  Drag(1, 0);
  float yaw = OrbitYaw();
  float turned = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Drag(1, GetParam().pixelsPerFrame);
    // x read after a frame is the angle turned in that frame. The sum runs through several full
    // circles, so it is compared through DeltaAngle.
    turned += orbit->x;
  }
  EXPECT_NEAR(orbit->x, GetParam().settlesAt, 1e-3f);
  EXPECT_NEAR(DeltaAngle(yaw + turned, OrbitYaw()), 0, 0.05f) << "the camera turns x degrees a frame about world up";
  EXPECT_NEAR(orbit->GetTransform().Position().y, 2, 1e-4f);
  EXPECT_NEAR(glm::length(Vector2(orbit->GetTransform().Position().x, orbit->GetTransform().Position().z)), 10, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, CamRoateDragTest,
                         ::testing::Values(DragCase{"FullRight", 50, 10}, DragCase{"FullLeft", -50, -10},
                                           DragCase{"OnePixel", 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CamRoateTest, DragHoldsTheFieldOfViewWithinItsBoundsThenEasesToMax) {
  camera->fieldOfView = 30;
  input->FeedTouchDown(1, fingerAt);
  Drag(1, 0);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30) << "a finger landing changes nothing";
  Drag(1, 5);
  EXPECT_NEAR(camera->fieldOfView, 50 + 10.0f / 60, 1e-4f) << "raised to minFOV, then a step towards maxFOV";
  camera->fieldOfView = 90;
  Drag(1, 5);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "lowered to maxFOV";
}

TEST_F(CamRoateTest, StillFingerFreezesTheOrbitStepAndKeepsTurning) {
  input->FeedTouchDown(1, fingerAt);
  Drag(1, 0);
  Drag(20, 4);
  const float frozen = orbit->x;
  const float fov = camera->fieldOfView;
  // Well above the idle 0.25, so a fall back to the drift could not pass for a frozen step.
  ASSERT_GT(frozen, 1);
  float yaw = OrbitYaw();
  for (int frame = 0; frame < 30; ++frame) {
    Drag(1, 0);
    ASSERT_EQ(orbit->x, frozen);
    ASSERT_EQ(camera->fieldOfView, fov);
    yaw += frozen;
  }
  EXPECT_NEAR(DeltaAngle(yaw, OrbitYaw()), 0, 0.01f) << "the camera keeps turning at the frozen rate";

  input->FeedTouchUp(1, fingerAt);
  Drag(1, 0);
  EXPECT_EQ(orbit->x, frozen) << "the lift frame still counts as one finger";
  Drag(1, 0);
  EXPECT_LT(orbit->x, frozen) << "with the finger gone the drift takes over";
}

TEST_F(CamRoateTest, MissingVehicleRootIsReportedOnce) {
  orbit->vehicleRoot = nullptr;
  engine->RunFrames(3);
  EXPECT_EQ(log->Count("CamRoate on 'Main Camera': 'vehicleRoot' is not set; the camera does not orbit"), 1);
  EXPECT_EQ(orbit->GetTransform().Position(), Vector3(0, 2, -10));
}

}  // namespace
}  // namespace airtime
