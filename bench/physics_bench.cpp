// One vehicle driving a course of 300 static pieces and 10 props for 3,600 physics steps (a minute
// of game time): the whole engine, and raw Bullet stepping the same world with no engine around it.
// Compare the two "x_realtime" counters: the engine's overhead is raw / engine - 1.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace airtime {
namespace {

constexpr int kSteps = 3600;
constexpr float kStep = 1.0f / 60.0f;

// The course as plain data, so both runs build exactly the same world.
struct Piece {
  Vector3 position;
  Vector3 size;
  bool ramp;
};

std::vector<Piece> Course() {
  std::vector<Piece> pieces;
  for (int i = 0; i < 100; ++i) {
    const float z = i * 30.0f;
    pieces.push_back({{0, -0.5f, z}, {14, 1, 30}, false});    // road slab
    pieces.push_back({{-7.5f, 0.5f, z}, {1, 1, 30}, false});  // left rail
    pieces.push_back({{7.5f, 0.5f, z}, {1, 1, 30}, false});   // right rail
  }
  for (int i = 0; i < 50; ++i) pieces.push_back({{0, 0.6f, 45.0f + i * 60.0f}, {8, 1.2f, 10}, true});  // ramps
  for (int i = 0; i < 50; ++i) pieces.push_back({{(i % 2 ? -12.0f : 12.0f), 3, 30.0f + i * 60.0f}, {2, 6, 2}, false});
  return pieces;
}

std::vector<Vector3> Props() {
  std::vector<Vector3> props;
  for (int i = 0; i < 10; ++i) props.push_back({(i % 3 - 1) * 3.0f, 0.5f, 80.0f + i * 150.0f});
  return props;
}

float Steering(int step) { return 0.15f * std::sin(step * 0.01f); }

// Game seconds simulated per wall-clock second.
void ReportRun(benchmark::State& state) {
  const double steps = kSteps * static_cast<double>(state.iterations());
  state.counters["x_realtime"] = benchmark::Counter(steps * kStep, benchmark::Counter::kIsRate);
}

// ---- the engine ----

GameObject* BuildEngineScene(Engine& engine, std::shared_ptr<DirectVehicleInput> input) {
  Scene& scene = engine.Scenes().ActiveScene();
  for (const Piece& p : Course()) {
    GameObject* o = scene.CreateObject(p.ramp ? "Ramp" : "Piece");
    o->GetTransform().SetPosition(p.position);
    if (p.ramp) {
      o->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge(p.size));
    } else {
      o->AddComponent<BoxCollider>()->SetSize(p.size);
    }
  }
  for (const Vector3& p : Props()) {
    GameObject* prop = scene.CreateObject("Prop");
    prop->SetTag("Props");
    prop->GetTransform().SetPosition(p);
    prop->AddComponent<BoxCollider>();
    prop->AddComponent<Rigidbody>()->SetMass(40);
  }
  GameObject* car = scene.CreateObject("Car");
  car->GetTransform().SetPosition({0, 1.1f, 0});
  car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
  car->AddComponent<Rigidbody>();
  car->AddComponent<VehicleController>()->SetInput(std::move(input));
  return car;
}

void BM_EngineDrive(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>(EngineOptions{});
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    auto input = std::make_shared<DirectVehicleInput>();
    input->controls.throttle = 1;
    GameObject* car = BuildEngineScene(*engine, input);
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) {
      input->controls.steering = Steering(step);
      engine->RunFrame();
    }
    state.PauseTiming();
    // How far the car got: the two runs should cover about the same course.
    state.counters["distance_m"] = car->GetTransform().Position().z;
    engine.reset();
    state.ResumeTiming();
  }
  ReportRun(state);
}

// ---- raw Bullet, set up the way the engine sets it up ----

struct RawWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  btVector3 V(const Vector3& v) { return {v.x, v.y, v.z}; }

  RawWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    const int dynamicGroup = btBroadphaseProxy::DefaultFilter;
    const int staticGroup = btBroadphaseProxy::StaticFilter;
    for (const Piece& p : Course()) {
      btCollisionShape* shape;
      if (p.ramp) {
        TriangleMesh wedge = TriangleMesh::Wedge(p.size);
        auto mesh = std::make_unique<btTriangleMesh>();
        for (size_t i = 0; i + 2 < wedge.triangles.size(); i += 3)
          mesh->addTriangle(V(wedge.vertices[wedge.triangles[i]]), V(wedge.vertices[wedge.triangles[i + 1]]),
                            V(wedge.vertices[wedge.triangles[i + 2]]));
        shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true));
        meshes.push_back(std::move(mesh));
      } else {
        shapes.push_back(std::make_unique<btBoxShape>(V(p.size * 0.5f)));
      }
      shape = shapes.back().get();
      // Static rigid bodies, the usual raw set-up: Bullet's own wheel raycaster only stands on rigid bodies.
      auto object = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
      object->setWorldTransform(btTransform(btQuaternion::getIdentity(), V(p.position)));
      world.addRigidBody(object.get(), staticGroup, btBroadphaseProxy::AllFilter ^ staticGroup);
      objects.push_back(std::move(object));
    }
    for (const Vector3& p : Props())
      AddBody(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), 40, V(p), {0, 0, 0}, dynamicGroup);

    // The car: a box chassis around a centre of mass 0.45 m below its origin, and the default tuning.
    VehicleTuning tuning;
    const btVector3 com(0, tuning.centerOfMassHeight, 0);
    btRigidBody* chassis = AddBody(std::make_unique<btBoxShape>(btVector3(0.9f, 0.3f, 2.0f)), tuning.mass,
                                   btVector3(0, 1.1f, 0) + com, -com, dynamicGroup);
    chassis->forceActivationState(DISABLE_DEACTIVATION);
    btRaycastVehicle::btVehicleTuning bt;
    bt.m_suspensionStiffness = tuning.suspensionStiffness;
    bt.m_suspensionCompression = tuning.suspensionCompression;
    bt.m_suspensionDamping = tuning.suspensionRelaxation;
    bt.m_frictionSlip = tuning.frictionSlip;
    bt.m_maxSuspensionForce = tuning.maxSuspensionForce;
    bt.m_maxSuspensionTravelCm = tuning.suspensionRestLength * 100;
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    vehicle = std::make_unique<btRaycastVehicle>(bt, chassis, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    for (const WheelConfig& w : tuning.wheels) {
      btWheelInfo& info = vehicle->addWheel(V(w.position) - com, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            tuning.suspensionRestLength, tuning.wheelRadius, bt, w.steers);
      info.m_rollInfluence = tuning.rollInfluence;
    }
    world.addAction(vehicle.get());
  }

  btRigidBody* AddBody(std::unique_ptr<btCollisionShape> part, float mass, const btVector3& at, const btVector3& offset,
                       int group) {
    auto compound = std::make_unique<btCompoundShape>();
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), offset), part.get());
    btVector3 inertia;
    compound->calculateLocalInertia(mass, inertia);
    auto body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, compound.get(), inertia));
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    btRigidBody* raw = body.get();
    world.addRigidBody(raw, group, btBroadphaseProxy::AllFilter);
    shapes.push_back(std::move(part));
    shapes.push_back(std::move(compound));
    objects.push_back(std::move(body));
    return raw;
  }

  ~RawWorld() {
    world.removeAction(vehicle.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void Step(int step) {
    const float speed = vehicle->getCurrentSpeedKmHour() / 3.6f;
    VehicleTuning tuning;
    const float engine = speed < tuning.maxSpeed ? tuning.engineForce / 4 : 0;
    const float steer =
        Steering(step) * Lerp(tuning.maxSteerAngle, tuning.highSpeedSteerAngle, Clamp01(speed / tuning.maxSpeed));
    for (int i = 0; i < 4; ++i) {
      vehicle->applyEngineForce(engine, i);
      vehicle->setBrake(0, i);
      vehicle->setSteeringValue(i < 2 ? steer * kDegToRad : 0, i);
    }
    world.stepSimulation(kStep, 0, kStep);
  }
};

void BM_RawBulletDrive(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto raw = std::make_unique<RawWorld>();
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) raw->Step(step);
    state.PauseTiming();
    state.counters["distance_m"] = raw->vehicle->getChassisWorldTransform().getOrigin().z();
    raw.reset();
    state.ResumeTiming();
  }
  ReportRun(state);
}

BENCHMARK(BM_EngineDrive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulletDrive)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace airtime

BENCHMARK_MAIN();
