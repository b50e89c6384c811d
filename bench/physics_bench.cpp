// Vehicles driving a course of 300 static pieces and 10 props for 3,600 physics steps (a minute of
// game time): the whole engine, and raw Bullet stepping the same world with no engine around it.
// Compare the two "x_realtime" counters: the engine's overhead is raw / engine - 1. The arguments
// are extra static pieces, loose props and vehicles, so the cost can be followed as each grows
// (bench/plot_scaling.py draws the curves from --benchmark_format=json output).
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

// What grows: static pieces beside the road (scenery), loose props resting on it, driven cars.
struct Load {
  int extraPieces = 0;
  int props = 10;
  int cars = 1;
};

Load LoadOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
}

std::vector<Piece> Course(const Load& load) {
  std::vector<Piece> pieces;
  for (int i = 0; i < 100; ++i) {
    const float z = i * 30.0f;
    pieces.push_back({{0, -0.5f, z}, {14, 1, 30}, false});    // road slab
    pieces.push_back({{-7.5f, 0.5f, z}, {1, 1, 30}, false});  // left rail
    pieces.push_back({{7.5f, 0.5f, z}, {1, 1, 30}, false});   // right rail
  }
  for (int i = 0; i < 50; ++i) pieces.push_back({{0, 0.6f, 45.0f + i * 60.0f}, {8, 1.2f, 10}, true});  // ramps
  for (int i = 0; i < 50; ++i) pieces.push_back({{(i % 2 ? -12.0f : 12.0f), 3, 30.0f + i * 60.0f}, {2, 6, 2}, false});
  // Scenery blocks in rows beside the road, none touching it.
  for (int i = 0; i < load.extraPieces; ++i) {
    const float side = i % 2 ? -1.0f : 1.0f;
    const float x = side * (16.0f + 4.0f * static_cast<float>((i / 2) % 8));
    pieces.push_back(
        {{x, 1, 5.0f + 3000.0f * static_cast<float>(i / 16) / std::max(1, load.extraPieces / 16)}, {2, 2, 2}, false});
  }
  return pieces;
}

// Props rest on the road's edge, put down at rest as the course tool puts them: both sides start
// them asleep, so they cost nothing unless a car knocks them.
std::vector<Vector3> Props(const Load& load) {
  std::vector<Vector3> props;
  for (int i = 0; i < load.props; ++i)
    props.push_back({(i % 2 ? -5.5f : 5.5f), 0.5f, 80.0f + 2900.0f * static_cast<float>(i) / std::max(1, load.props)});
  return props;
}

// Cars start one behind another down the middle of the road.
Vector3 CarStart(int car) { return {0, 1.1f, 12.0f * static_cast<float>(car)}; }

float Steering(int step) { return 0.15f * std::sin(step * 0.01f); }

// Game seconds simulated per wall-clock second.
void ReportRun(benchmark::State& state) {
  const double steps = kSteps * static_cast<double>(state.iterations());
  state.counters["x_realtime"] = benchmark::Counter(steps * kStep, benchmark::Counter::kIsRate);
}

// ---- the engine ----

GameObject* BuildEngineScene(Engine& engine, const Load& load,
                             std::vector<std::shared_ptr<DirectVehicleInput>>& inputs) {
  Scene& scene = engine.Scenes().ActiveScene();
  for (const Piece& p : Course(load)) {
    GameObject* o = scene.CreateObject(p.ramp ? "Ramp" : "Piece");
    o->SetActive(false);  // the shape is set before the piece enters the world, as a scene file does
    o->GetTransform().SetPosition(p.position);
    if (p.ramp) {
      o->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge(p.size));
    } else {
      o->AddComponent<BoxCollider>()->SetSize(p.size);
    }
    o->SetActive(true);
  }
  for (const Vector3& p : Props(load)) {
    GameObject* prop = scene.CreateObject("Prop");
    prop->SetActive(false);  // as a scene file's prop: its fields are set before it enters the world
    prop->SetTag("Props");
    prop->GetTransform().SetPosition(p);
    prop->AddComponent<BoxCollider>();
    Rigidbody* body = prop->AddComponent<Rigidbody>();
    body->SetMass(40);
    body->SetStartsAsleep(true);
    prop->SetActive(true);
  }
  GameObject* first = nullptr;
  for (int k = 0; k < load.cars; ++k) {
    GameObject* car = scene.CreateObject("Car");
    car->GetTransform().SetPosition(CarStart(k));
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
    car->AddComponent<Rigidbody>();
    auto* controller = car->AddComponent<VehicleController>();
    controller->isPlayer = k == 0;
    auto input = std::make_shared<DirectVehicleInput>();
    input->controls.throttle = 1;
    controller->SetInput(input);
    inputs.push_back(std::move(input));
    if (!first) first = car;
  }
  return first;
}

void BM_EngineDrive(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    EngineOptions options;
    options.presents = false;
    auto engine = std::make_unique<Engine>(options);
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    std::vector<std::shared_ptr<DirectVehicleInput>> inputs;
    GameObject* car = BuildEngineScene(*engine, LoadOf(state), inputs);
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) {
      for (auto& input : inputs) input->controls.steering = Steering(step);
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
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

  btVector3 V(const Vector3& v) { return {v.x, v.y, v.z}; }

  explicit RawWorld(const Load& load) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    const int dynamicGroup = btBroadphaseProxy::DefaultFilter;
    const int staticGroup = btBroadphaseProxy::StaticFilter;
    for (const Piece& p : Course(load)) {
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
    for (const Vector3& p : Props(load))
      AddBody(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), 40, V(p), {0, 0, 0}, dynamicGroup)
          ->setActivationState(ISLAND_SLEEPING);

    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    for (int k = 0; k < load.cars; ++k) AddCar(CarStart(k));
  }

  // A box chassis around a centre of mass 0.45 m below its origin, and the default tuning.
  void AddCar(const Vector3& at) {
    VehicleTuning tuning;
    const btVector3 com(0, tuning.centerOfMassHeight, 0);
    btRigidBody* chassis = AddBody(std::make_unique<btBoxShape>(btVector3(0.9f, 0.3f, 2.0f)), tuning.mass, V(at) + com,
                                   -com, btBroadphaseProxy::DefaultFilter);
    chassis->forceActivationState(DISABLE_DEACTIVATION);
    btRaycastVehicle::btVehicleTuning bt;
    bt.m_suspensionStiffness = tuning.suspensionStiffness;
    bt.m_suspensionCompression = tuning.suspensionCompression;
    bt.m_suspensionDamping = tuning.suspensionRelaxation;
    bt.m_frictionSlip = tuning.frictionSlip;
    bt.m_maxSuspensionForce = tuning.maxSuspensionForce;
    bt.m_maxSuspensionTravelCm = tuning.suspensionRestLength * 100;
    auto vehicle = std::make_unique<btRaycastVehicle>(bt, chassis, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    for (const WheelConfig& w : tuning.wheels) {
      btWheelInfo& info = vehicle->addWheel(V(w.position) - com, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            tuning.suspensionRestLength, tuning.wheelRadius, bt, w.steers);
      info.m_rollInfluence = tuning.rollInfluence;
    }
    world.addAction(vehicle.get());
    vehicles.push_back(std::move(vehicle));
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
    for (auto& vehicle : vehicles) world.removeAction(vehicle.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void Step(int step) {
    VehicleTuning tuning;
    for (auto& vehicle : vehicles) {
      const float speed = vehicle->getCurrentSpeedKmHour() / 3.6f;
      const float engine = speed < tuning.maxSpeed ? tuning.engineForce / 4 : 0;
      const float steer =
          Steering(step) * Lerp(tuning.maxSteerAngle, tuning.highSpeedSteerAngle, Clamp01(speed / tuning.maxSpeed));
      for (int i = 0; i < 4; ++i) {
        vehicle->applyEngineForce(engine, i);
        vehicle->setBrake(0, i);
        vehicle->setSteeringValue(i < 2 ? steer * kDegToRad : 0, i);
      }
    }
    world.stepSimulation(kStep, 0, kStep);
  }
};

void BM_RawBulletDrive(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto raw = std::make_unique<RawWorld>(LoadOf(state));
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) raw->Step(step);
    state.PauseTiming();
    state.counters["distance_m"] = raw->vehicles.front()->getChassisWorldTransform().getOrigin().z();
    raw.reset();
    state.ResumeTiming();
  }
  ReportRun(state);
}

// The course as it was (300 pieces, 10 props, one car), then each load grown on its own.
void Loads(benchmark::internal::Benchmark* b) {
  b->ArgNames({"extra_pieces", "props", "cars"});
  b->Args({0, 10, 1});
  for (int pieces : {400, 800, 1600, 3200}) b->Args({pieces, 10, 1});
  for (int props : {0, 60, 120, 240}) b->Args({0, props, 1});
  for (int cars : {2, 4, 8, 16}) b->Args({0, 10, cars});
}

BENCHMARK(BM_EngineDrive)->Apply(Loads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulletDrive)->Apply(Loads)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace airtime

BENCHMARK_MAIN();
