/*
 * Drives a simulated car over a flat floor, up a ramp and through drops, then checks its motion,
 * its telemetry and which car is the active player. A typical test builds the scene with Flat,
 * Ramp and MakeCar, writes the wanted controls into the shared input object, runs frames and reads
 * the car's pose, wheels or telemetry. Controls keep their values until a test changes them, so a
 * throttle set once stays down through later Drive calls. Time is counted in frames, 60 to the
 * second; +z is ahead, +x is right and the road surface is y = 0.
 */
#include "packages/vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/platform/physics/physics_test_support.h"

namespace airtime {
namespace {

// Brakes its vehicle every frame while `on`, the way a game behaviour does.
class Braker : public Component {
 public:
  bool on = true;

 protected:
  void Update() override {
    // The lookup is on this component's own object, so a Braker has to be added to the car itself.
    // The request is renewed each frame because the brake input is expected to fall back to 0 once
    // nobody asks for it.
    if (on) GetGameObject().GetComponent<VehicleController>()->SetBrakeInput(1);
  }
};

// Flat ground, a ramp whose foot is at z = 34 and top edge (3 m high) at z = 46, and a car at the origin.
class VehicleTest : public testing::PhysicsTest {
 protected:
  // A long flat floor as a mesh: ray hits on triangles stay exact far from a shape's centre.
  void Flat() {
    GameObject* floor = NewObject("Floor");
    // The box is 1 m thick, so a centre at -0.5 puts its top face at y = 0, and it reaches 2000 m
    // each way from the origin.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Box({4000, 1, 4000}));
  }
  VehicleController* MakeCar(const Vector3& position = {0, 1.1f, 0}) {
    GameObject* car = NewObject("Car");
    car->SetTag("Player");
    car->GetTransform().SetPosition(position);
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
    car->AddComponent<Rigidbody>();
    auto* vehicle = car->AddComponent<VehicleController>();
    // Cars made here share the fixture's one input object, so later writes to input->controls
    // still reach them. Assigning a new object to input does not, which is why ScriptedDrive does
    // that before it calls MakeCar.
    vehicle->SetInput(input);
    return vehicle;
  }
  void Ramp() {
    GameObject* ramp = NewObject("Ramp");
    ramp->GetTransform().SetPosition({0, 1.5f, 40});
    ramp->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({8, 3, 12}));
  }
  // Rounding rather than truncating keeps a product just below a whole number from losing a frame:
  // 0.8 s gives 48 frames.
  void Drive(float seconds) { engine->RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  // Not the opposite of AllGrounded: with two wheels up and two down both return false, so such a
  // frame counts neither as flight nor as a landing. With no wheels at all both return true.
  static bool AllAirborne(const VehicleController& v) {
    for (const VehicleWheel& w : v.Wheels())
      if (w.IsGrounded()) return false;
    return true;
  }
  static bool AllGrounded(const VehicleController& v) {
    for (const VehicleWheel& w : v.Wheels())
      if (!w.IsGrounded()) return false;
    return true;
  }

  std::shared_ptr<DirectVehicleInput> input = std::make_shared<DirectVehicleInput>();
};

TEST_F(VehicleTest, SettlesOnItsWheels) {
  Flat();
  VehicleController* car = MakeCar();
  Drive(2);
  EXPECT_TRUE(AllGrounded(*car));
  ASSERT_EQ(car->Wheels().size(), 4u);
  const VehicleWheel& fl = *car->FrontLeftWheel();
  EXPECT_FLOAT_EQ(fl.Radius(), 0.4f);
  EXPECT_FLOAT_EQ(fl.SuspensionDistance(), 0.35f);
  ASSERT_TRUE(fl.GetTransform());
  Vector3 wheel = fl.GetTransform()->LocalPosition();
  // Left is negative x and front is positive z in the car's own space.
  EXPECT_LT(wheel.x, 0);
  EXPECT_GT(wheel.z, 0);
  // Resting on its springs: the wheel centre one radius above the ground.
  float groundY = car->GetTransform().TransformPoint(wheel).y - fl.Radius();
  EXPECT_NEAR(groundY, 0.0f, 0.02f);
  EXPECT_LT(std::fabs(car->ForwardSpeed()), 0.01f);
  EXPECT_LT(car->RearLeftWheel()->Config().position.z, 0);
}

TEST_F(VehicleTest, AcceleratesWithThrottleUpToItsTopSpeed) {
  Flat();
  VehicleController* car = MakeCar();
  // Lets the car drop from its 1.1 m spawn height and settle before the throttle goes down, so the
  // figures below measure driving alone.
  Drive(1);
  input->controls.throttle = 1;
  Drive(4);
  EXPECT_GT(car->ForwardSpeed(), 15.0f);
  EXPECT_GT(car->GetTransform().Position().z, 20.0f);
  EXPECT_NEAR(car->GetTransform().Position().x, 0.0f, 0.1f) << "runs straight";
  Drive(16);
  EXPECT_NEAR(car->ForwardSpeed(), car->tuning.maxSpeed, 1.0f);
  EXPECT_GT(car->GetTransform().Up().y, 0.99f);
}

TEST_F(VehicleTest, SteeringRightTurnsTowardsPlusX) {
  Flat();
  VehicleController* car = MakeCar();
  input->controls.throttle = 0.5f;
  input->controls.steering = 1;
  Drive(3);
  EXPECT_GT(car->GetTransform().Position().x, 1.0f);
  EXPECT_GT(car->GetTransform().Forward().x, 0.2f);
  EXPECT_GT(car->GetTransform().Up().y, 0.95f) << "stays on its wheels in a full-lock turn";
}

TEST_F(VehicleTest, FullBrakeInputStopsItAndHoldsIt) {
  Flat();
  VehicleController* car = MakeCar();
  input->controls.throttle = 1;
  Drive(5);
  // Stops the test here if the car never got fast, since the standstill checks below would then
  // prove nothing about braking.
  ASSERT_GT(car->ForwardSpeed(), 18.0f);
  auto* braker = car->GetGameObject().AddComponent<Braker>();
  Drive(4);  // the throttle stays down: braking wins
  EXPECT_LT(std::fabs(car->ForwardSpeed()), 0.05f);
  EXPECT_FLOAT_EQ(car->BrakeInput(), 1.0f);
  float z = car->GetTransform().Position().z;
  Drive(1);
  EXPECT_NEAR(car->GetTransform().Position().z, z, 0.02f);

  // The throttle is still 1 from before, so letting go of the brake is enough to set the car
  // moving again.
  braker->on = false;
  Drive(2);
  EXPECT_FLOAT_EQ(car->BrakeInput(), 0.0f) << "released once game code stops asking";
  EXPECT_GT(car->ForwardSpeed(), 5.0f);
}

TEST_F(VehicleTest, IgnoresPlayerInputWithoutControlButNotGameBraking) {
  Flat();
  VehicleController* car = MakeCar();
  // Throttle and steering are both held at full, so a car that stays put shows that the input is
  // ignored, not that it is missing. ThrottleInput must read 0 even though the device reports 1.
  car->canControl = false;
  input->controls.throttle = 1;
  input->controls.steering = 1;
  Drive(3);
  EXPECT_LT(std::fabs(car->ForwardSpeed()), 0.05f);
  EXPECT_NEAR(car->GetTransform().Position().x, 0.0f, 0.02f);
  EXPECT_FLOAT_EQ(car->ThrottleInput(), 0.0f);

  car->canControl = true;
  Drive(4);
  ASSERT_GT(car->ForwardSpeed(), 10.0f);
  // Control is taken away at speed, so the stop that follows has to come without the player; the
  // Braker asks for it through SetBrakeInput, which canControl must not block.
  car->canControl = false;
  car->GetGameObject().AddComponent<Braker>();
  Drive(4);
  EXPECT_LT(std::fabs(car->ForwardSpeed()), 0.05f);
}

TEST_F(VehicleTest, LeavesARampFliesWithAllWheelsUpAndLandsOnThem) {
  Flat();
  Ramp();
  VehicleController* car = MakeCar();
  input->controls.throttle = 1;
  int airborneFrames = 0;
  bool climbed = false, landed = false;
  float highest = 0;
  for (int frame = 0; frame < 60 * 12 && !landed; ++frame) {
    engine->RunFrame();
    float z = car->GetTransform().Position().z;
    // The ramp runs from z = 34 to 46; leaving out 2 m at each end keeps a car that is only just
    // mounting it or already tipping over its edge from counting as having climbed.
    if (z > 36 && z < 44 && AllGrounded(*car)) climbed = true;
    highest = std::max(highest, car->GetTransform().Position().y);
    if (AllAirborne(*car)) {
      ++airborneFrames;
    } else if (airborneFrames > 20 && AllGrounded(*car)) {
      // Needs more than 20 airborne frames, a third of a second, so a short bounce on the way up
      // is not taken for the landing. The count is a running total and is not reset when a wheel
      // touches down.
      landed = true;
    }
  }
  EXPECT_TRUE(climbed) << "drove up the ramp on its wheels";
  EXPECT_GT(airborneFrames, 20) << "a real jump";
  EXPECT_GT(highest, 4.0f);
  ASSERT_TRUE(landed);
  EXPECT_GT(car->GetTransform().Position().z, 60.0f);
  EXPECT_GT(car->GetTransform().Up().y, 0.8f) << "lands on its wheels";
  Drive(2);
  EXPECT_TRUE(AllGrounded(*car));
  EXPECT_GT(car->GetTransform().Up().y, 0.99f);
}

// Telemetry over a ramp jump: the flight is timed and measured, the landing counted once.
TEST_F(VehicleTest, TelemetryTimesAndMeasuresAJump) {
  Flat();
  Ramp();
  VehicleController* car = MakeCar();
  input->controls.throttle = 1;
  float longestAir = 0;
  Vector3 takeOff{0, 0, 0};
  bool wasAirborne = false;
  // Ends on the very frame the first landing is counted, so the car's position after the loop is
  // its touchdown point. The limit of 600 frames stops a car that never lands.
  for (int frame = 0; frame < 60 * 10 && car->Telemetry().landingCount == 0; ++frame) {
    // The controller records the step before its own: one frame is one step here.
    const bool airborneBefore = AllAirborne(*car);
    engine->RunFrame();
    const VehicleTelemetry& t = car->Telemetry();
    EXPECT_EQ(t.airborne, airborneBefore);
    // The telemetry describes the state one step earlier than the velocity read here, so the two
    // may differ by what one step changes; hence the wide tolerance.
    EXPECT_NEAR(t.speed, glm::length(car->GetRigidbody()->Velocity()), 1.0f);
    EXPECT_FALSE(t.bodyContact) << "frame " << frame;
    if (t.airborne && !wasAirborne) takeOff = car->GetTransform().Position();
    wasAirborne = t.airborne;
    // The air time is back at 0 once the car has landed, so its peak has to be gathered during the
    // flight to compare with lastFlightTime.
    longestAir = std::max(longestAir, t.airTime);
  }
  const VehicleTelemetry& t = car->Telemetry();
  ASSERT_EQ(t.landingCount, 1);
  EXPECT_FALSE(t.airborne);
  EXPECT_EQ(t.airTime, 0.0f);
  EXPECT_GT(t.lastFlightTime, 0.6f);
  EXPECT_NEAR(t.lastFlightTime, longestAir, 0.05f);
  Vector3 landing = car->GetTransform().Position();
  // Only x and z enter the distance: the fall from the ramp's edge to the road is not part of it.
  EXPECT_NEAR(t.lastFlightDistance, std::hypot(landing.x - takeOff.x, landing.z - takeOff.z), 1.0f);
  EXPECT_GT(t.lastFlightDistance, 10.0f);
  EXPECT_GT(t.lastLandingSpeed, 2.0f);
  Drive(1);
  EXPECT_EQ(t.landingCount, 1) << "settling on the springs is not another landing";
}

// Drops from a height in different poses: which touchdowns count as landings, and which are clean.
TEST_F(VehicleTest, TelemetryJudgesDrops) {
  // In each row the numbers are height, roll and pitch in that order. The clean flag is checked
  // only for rows that expect a landing, so its value in the roof and hop rows has no effect.
  struct Case {
    const char* name;
    float height, roll, pitch;
    bool landing, clean, bodyHit;
  } cases[] = {
      {"level from 3 m", 3, 0, 0, true, true, false},      {"nose down 12 degrees", 3, 0, 12, true, true, false},
      {"rolled 35 degrees", 3, 35, 0, true, false, false}, {"on its roof", 3, 180, 0, false, false, true},
      {"a 10 cm hop", 0.1f, 0, 0, false, false, false},
  };
  Flat();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleController* car = MakeCar({0, 1.0f + c.height, 0});
    // The pitch goes first and the roll last here, the reverse of their order in Case.
    car->GetTransform().SetRotation(EulerRotation(c.pitch, 0, c.roll));
    bool hit = false;
    for (int frame = 0; frame < 180; ++frame) {
      engine->RunFrame();
      // Remembers a contact from any frame, since the body may touch and lift off again before the
      // 180 frames are over.
      hit = hit || car->Telemetry().bodyContact;
    }
    const VehicleTelemetry& t = car->Telemetry();
    EXPECT_EQ(t.landingCount, c.landing ? 1 : 0);
    EXPECT_EQ(hit, c.bodyHit);
    if (c.landing) {
      EXPECT_EQ(t.lastLandingClean, c.clean);
      // A free fall from height h ends at sqrt(2gh). For 3 m that is about 7.7 m/s, so the landing
      // must be reported at above roughly 5.1 m/s, which leaves room for drag and for wheels that
      // touch early.
      EXPECT_GT(t.lastLandingSpeed, 0.8f * std::sqrt(2 * 9.81f * c.height) - 1.0f);
    }
    Destroy(&car->GetGameObject());
    // Runs a frame after the destroy so the old car is gone before the next case puts its own in
    // the same place.
    engine->RunFrame();
  }
}

// A car put back on the road mid-flight (a respawn) does not land the flight it was on.
TEST_F(VehicleTest, TelemetryForgetsAFlightCutByARespawn) {
  Flat();
  VehicleController* car = MakeCar({0, 20, 0});
  // In 0.8 s the car falls only about 3 m from its 20 m, so it is still well clear of the road
  // when it is moved.
  Drive(0.8f);
  ASSERT_TRUE(car->Telemetry().airborne);
  EXPECT_GT(car->Telemetry().airTime, 0.6f);
  car->GetTransform().SetPosition({0, 1.1f, 50});
  car->GetRigidbody()->SetVelocity({0, 0, 0});
  Drive(2);
  EXPECT_EQ(car->Telemetry().landingCount, 0);
  EXPECT_FALSE(car->Telemetry().airborne);
}

// Handbrake turns at speed slide the tyres; rolling straight does not.
TEST_F(VehicleTest, TelemetrySlipRisesInASlide) {
  Flat();
  VehicleController* car = MakeCar();
  input->controls.throttle = 1;
  Drive(4);
  EXPECT_LT(car->Telemetry().slip, 0.2f);
  input->controls.steering = 1;
  input->controls.handbrake = true;
  float most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    engine->RunFrame();
    // Takes the peak over one second, because the slide may build up and die away within it.
    most = std::max(most, car->Telemetry().slip);
  }
  EXPECT_GT(most, 0.5f);
}

TEST_F(VehicleTest, RespawnPutsTheCarBackAtRest) {
  Flat();
  VehicleController* car = MakeCar();
  input->controls.throttle = 1;
  Drive(4);
  input->controls.throttle = 0;
  Rigidbody* rb = car->GetRigidbody();
  // A yaw of 180 degrees turns the car to face -z, which the last check reads from Forward. Both
  // velocities are zeroed as well, and the throttle was released above, so nothing should move it
  // from here.
  car->GetTransform().SetPositionAndRotation({0, 1.1f, 3.5f}, EulerRotation(0, 180, 0));
  rb->SetVelocity({0, 0, 0});
  rb->SetAngularVelocity({0, 0, 0});
  Drive(2);
  Vector3 p = car->GetTransform().Position();
  EXPECT_NEAR(p.x, 0, 0.05f);
  EXPECT_NEAR(p.z, 3.5f, 0.1f);
  EXPECT_LT(glm::length(rb->Velocity()), 0.05f);
  EXPECT_NEAR(car->GetTransform().Forward().z, -1.0f, 0.01f);
}

TEST_F(VehicleTest, ActivePlayerFollowsEnabledPlayerVehicles) {
  Flat();
  VehicleController* first = MakeCar();
  EXPECT_EQ(VehicleController::ActivePlayer(), first);
  VehicleController* second = MakeCar({10, 1.1f, 0});
  EXPECT_EQ(VehicleController::ActivePlayer(), second);
  // The second car stays inactive to the end, so once the first is destroyed no enabled player car
  // remains and the result must be null.
  second->GetGameObject().SetActive(false);
  EXPECT_EQ(VehicleController::ActivePlayer(), first);
  Destroy(&first->GetGameObject());
  engine->RunFrame();
  EXPECT_EQ(VehicleController::ActivePlayer(), nullptr);
}

TEST(MobileSteeringTest, ModeIsOneProcessWideSetting) {
  EXPECT_EQ(VehicleController::SteeringMode(), MobileSteeringMode::TouchButtons);
  for (MobileSteeringMode mode : {MobileSteeringMode::Tilt, MobileSteeringMode::SteeringWheel}) {
    MobileSteering::SetMode(mode);
    EXPECT_EQ(VehicleController::SteeringMode(), mode);
  }
  // The setting outlives this test, so the mode expected at the start is put back for whatever
  // runs next in the process.
  VehicleController::SetSteeringMode(MobileSteeringMode::TouchButtons);
}

// Two runs of the same scripted drive over the ramp end in bit-identical poses.
uint64_t HashState(const VehicleController& car) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const float* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      uint32_t bits;
      // Copies the float's raw bits, so even a difference in the last bit changes the hash, and
      // 0.0 and -0.0 count as different.
      std::memcpy(&bits, &values[i], sizeof bits);
      // Multiplying after each xor makes the order of the values matter; the unsigned product
      // simply wraps on overflow.
      hash = (hash ^ bits) * 1099511628211ull;
    }
  };
  Vector3 p = car.GetTransform().Position();
  Quaternion q = car.GetTransform().Rotation();
  Vector3 v = car.GetRigidbody()->Velocity();
  Vector3 w = car.GetRigidbody()->AngularVelocity();
  float state[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z};
  mix(state, std::size(state));
  return hash;
}

class DeterminismTest : public VehicleTest {
 protected:
  uint64_t ScriptedDrive() {
    // Destroys the old engine before the new one is built. The assignment alone would construct
    // the new one first, and two engines would exist at once.
    engine.reset();
    engine = std::make_unique<Engine>(EngineOptions{});
    world = engine->AddSystem(std::make_unique<PhysicsWorld>());
    input = std::make_shared<DirectVehicleInput>();
    Flat();
    Ramp();
    // The ten props run diagonally from x = -3, z = 20 to x = 3.3, z = 47, across the car's path
    // and the ramp.
    for (int i = 0; i < 10; ++i) Box("Prop" + std::to_string(i), {-3.0f + 0.7f * i, 0.5f, 20.0f + 3 * i}, 40);
    VehicleController* car = MakeCar();
    for (int frame = 0; frame < 900; ++frame) {
      input->controls.throttle = frame < 600 ? 1.0f : -0.5f;
      // Weaves with a period of about 126 frames, or 2.1 s. The controls depend on the frame
      // number alone, so both runs get identical input.
      input->controls.steering = 0.3f * std::sin(frame * 0.05f);
      engine->RunFrame();
    }
    return HashState(*car);
  }
};

TEST_F(DeterminismTest, SameDriveSameFinalState) {
  uint64_t first = ScriptedDrive();
  uint64_t second = ScriptedDrive();
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace airtime
