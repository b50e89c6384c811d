// The chase camera on a real car and real physics: in view through falls and flights, easing in
// after a respawn, out of course pieces, with the boost and landing kicks.

#include "gameplay/driving/chase_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/present/render/camera.h"
#include "tests/platform/physics/physics_test_support.h"

namespace airtime {
namespace {

constexpr int kGround = 8;

class ChaseCameraTest : public testing::PhysicsTest {
 protected:
  ChaseCameraTest() {
    AddScene("Drive", [](Scene&) {});
    LoadNow("Drive");
  }
  void Floor(float length = 400) {
    GameObject* floor = NewObject("Floor");
    floor->SetLayer(kGround);
    floor->GetTransform().SetPosition({0, -0.5f, length / 2 - 20});
    floor->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Box({40, 1, length}));
  }
  VehicleController* Car(const Vector3& at) {
    GameObject* car = NewObject("Car");
    car->GetTransform().SetPosition(at);
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
    car->AddComponent<Rigidbody>();
    auto* v = car->AddComponent<VehicleController>();
    v->tuning.groundLayers = 1 << kGround;
    v->SetInput(input);
    return v;
  }
  ChaseCamera* Camera() {
    GameObject* cam = NewObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<airtime::Camera>();
    auto* chase = cam->AddComponent<ChaseCamera>();
    chase->groundLayers = 1 << kGround;
    return chase;
  }
  // Degrees between the camera's view and the direction to a point.
  static float OffView(const ChaseCamera& cam, const Vector3& point) {
    const Transform& t = cam.GetTransform();
    const Vector3 to = glm::normalize(point - t.Position());
    return std::acos(Clamp(glm::dot(to, t.Forward()), -1, 1)) * kRadToDeg;
  }
  static float Distance(const ChaseCamera& cam, const VehicleController& car) {
    return glm::length(cam.GetTransform().Position() - car.GetTransform().Position());
  }
  std::shared_ptr<DirectVehicleInput> input = std::make_shared<DirectVehicleInput>();
};

// Off the end of the course: the camera drops with the car and keeps it near the middle of the view.
TEST_F(ChaseCameraTest, FollowsAFallWithNothingBelow) {
  Floor(60);
  VehicleController* car = Car({0, 1.1f, 0});
  ChaseCamera* cam = Camera();
  input->controls.throttle = 1;
  engine->RunFrames(60 * 6);  // off the far end, falling
  ASSERT_LT(car->GetTransform().Position().y, -5.0f);
  for (int frame = 0; frame < 120; ++frame) {
    engine->RunFrame();
    const Vector3 carPos = car->GetTransform().Position();
    EXPECT_LT(OffView(*cam, carPos), 15.0f) << "frame " << frame;
    const float above = cam->GetTransform().Position().y - carPos.y;
    EXPECT_GT(above, 1.0f);
    EXPECT_LT(above, 8.0f) << "stays with the car, not up on the course";
  }
}

// A ramp jump: every frame of the flight shows the car and the ground where it will land.
TEST_F(ChaseCameraTest, KeepsTheLandingInViewInAJump) {
  Floor();
  GameObject* ramp = NewObject("Ramp");
  ramp->SetLayer(kGround);
  ramp->GetTransform().SetPosition({0, 1.5f, 60});
  ramp->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({10, 3, 12}));
  VehicleController* car = Car({0, 1.1f, 0});
  ChaseCamera* cam = Camera();
  input->controls.throttle = 1;
  int flying = 0;
  for (int frame = 0; frame < 60 * 12 && car->Telemetry().landingCount == 0; ++frame) {
    engine->RunFrame();
    if (!car->Telemetry().airborne || car->Telemetry().airTime < 0.3f) continue;
    ++flying;
    Vector3 landing;
    ASSERT_TRUE(ChaseCamera::PredictLanding(car->GetTransform().Position(), car->GetRigidbody()->Velocity(),
                                            1 << kGround, landing));
    EXPECT_LT(OffView(*cam, car->GetTransform().Position()), 28.0f) << "frame " << frame;
    EXPECT_LT(OffView(*cam, landing), 28.0f) << "frame " << frame;
  }
  EXPECT_GT(flying, 20) << "a real jump";
}

// Put back elsewhere: the first view is wide and the camera then eases in, with no jump after the first.
TEST_F(ChaseCameraTest, EasesInAfterARespawn) {
  Floor();
  VehicleController* car = Car({0, 1.1f, 0});
  ChaseCamera* cam = Camera();
  input->controls.throttle = 0.5f;
  engine->RunFrames(180);
  input->controls.throttle = 0;
  const float normal = Distance(*cam, *car);
  car->GetTransform().SetPositionAndRotation({10, 1.1f, 150}, EulerRotation(0, 90, 0));
  car->GetRigidbody()->SetVelocity({0, 0, 0});
  engine->RunFrame();
  EXPECT_GT(Distance(*cam, *car), 1.8f * normal) << "a wide first view, not a close-up";
  Vector3 last = cam->GetTransform().Position();
  float largestStep = 0;
  for (int frame = 0; frame < 180; ++frame) {
    engine->RunFrame();
    largestStep = std::max(largestStep, glm::length(cam->GetTransform().Position() - last));
    last = cam->GetTransform().Position();
    EXPECT_LT(OffView(*cam, car->GetTransform().Position()), 15.0f);
  }
  EXPECT_LT(largestStep, 0.5f) << "eases, never snaps";
  EXPECT_NEAR(Distance(*cam, *car), normal, 0.15f * normal);
  EXPECT_LT(cam->GetTransform().Position().x, car->GetTransform().Position().x) << "behind the car's new heading";
}

// A wall right behind the car and a low roof: the camera stays on the car's side of both.
TEST_F(ChaseCameraTest, NeverEntersCoursePieces) {
  Floor();
  for (auto [name, centre, size] : {std::tuple{"Wall", Vector3{0, 3, -4}, Vector3{20, 6, 1}},
                                    std::tuple{"Roof", Vector3{0, 3.2f, 0}, Vector3{20, 0.5f, 12}}}) {
    GameObject* piece = NewObject(name);
    piece->SetLayer(kGround);
    piece->GetTransform().SetPosition(centre);
    piece->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Box(size));
  }
  VehicleController* car = Car({0, 1.1f, 0});
  ChaseCamera* cam = Camera();
  for (int frame = 0; frame < 120; ++frame) {
    engine->RunFrame();
    const Vector3 from = car->GetTransform().Position() + Vector3{0, 1, 0};
    const Vector3 to = cam->GetTransform().Position() - from;
    EXPECT_FALSE(world->Raycast(from, glm::normalize(to), glm::length(to), LayerBit(kGround))) << "frame " << frame;
    EXPECT_GT(cam->GetTransform().Position().z, -3.5f);
    EXPECT_LT(cam->GetTransform().Position().y, 2.95f);
  }
}

// A boost widens the lens for a moment; a hard landing shakes the view briefly, a soft one does not.
TEST_F(ChaseCameraTest, BoostAndHardLandingKicks) {
  Floor();
  VehicleController* car = Car({0, 1.1f, 0});
  ChaseCamera* cam = Camera();
  auto* lens = cam->GetGameObject().GetComponent<airtime::Camera>();
  engine->RunFrames(60);
  const float fov = lens->fieldOfView;
  car->GetRigidbody()->SetVelocity(car->GetTransform().Forward() * 12.0f);
  engine->RunFrames(3);
  EXPECT_GT(lens->fieldOfView, fov + 5);
  engine->RunFrames(90);
  EXPECT_FLOAT_EQ(lens->fieldOfView, fov);

  CameraKicks kicks;
  kicks.Landed(3);
  EXPECT_FALSE(kicks.Shaking()) << "a soft landing";
  kicks.Landed(12);
  EXPECT_TRUE(kicks.Shaking());
  float most = 0;
  for (int i = 0; i < 10; ++i) {
    kicks.Advance(1 / 60.0f);
    most = std::max(most, glm::length(kicks.ShakeOffset()));
  }
  EXPECT_GT(most, 0.1f);
  for (int i = 0; i < 30; ++i) kicks.Advance(1 / 60.0f);
  EXPECT_FALSE(kicks.Shaking()) << "gone within half a second";
  EXPECT_EQ(kicks.ShakeOffset(), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace airtime
