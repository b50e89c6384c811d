#include "proving_ground.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "packages/vehicle/register_vehicle_components.h"
#include "packages/vehicle/vehicle_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics_components.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/triangle_mesh.h"
#include "platform/scene/json_scene_source.h"

namespace airtime {
namespace {

constexpr int kGroundLayer = 8;  // the courses' drivable layer, which the vehicles' wheels stand on
constexpr float kStep = 1.0f / 60.0f;
constexpr float k100Kmh = 100.0f / 3.6f;
// The reference ramp: 12 m long, 3 m high (14 degrees), its foot 150 m from the start.
constexpr float kRampFoot = 150, kRampLength = 12, kRampRise = 3;

// Only the parts that drive: the vehicle's other behaviours need the game around them.
Json DrivingParts(const Json& vehicle) {
  Json car = Json::object();
  car["name"] = vehicle.value("name", "Car");
  car["transform"] = {{"position", {0, 1.1, 0}}};
  car["components"] = Json::array();
  for (const Json& c : vehicle.at("components")) {
    const std::string type = c.value("type", "");
    if (type == "Rigidbody" || type == "BoxCollider" || type == "VehicleController") car["components"].push_back(c);
  }
  return car;
}

class ProvingGround {
 public:
  explicit ProvingGround(const Json& vehicle, bool ramp) {
    RegisterPhysicsComponents(registry_);
    RegisterVehicleComponents(registry_);
    engine_ = std::make_unique<Engine>(EngineOptions{});
    engine_->AddSystem(std::make_unique<PhysicsWorld>());
    Json scene = {{"objects", Json::array({DrivingParts(vehicle)})}};
    std::string error;
    prepared_ = PrepareSceneText(registry_, WriteJson(scene), "proving ground", error);
    if (!prepared_) throw std::runtime_error(error);
    auto source = std::make_shared<CodeSceneSource>();
    source->Register("ProvingGround", [this, ramp](Scene& s) {
      GameObject* floor = s.CreateObject("Floor");
      floor->SetLayer(kGroundLayer);
      // Long enough for a minute at full speed.
      floor->GetTransform().SetPosition({0, -0.5f, 2900});
      floor->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Box({600, 1, 6000}));
      if (ramp) {
        GameObject* wedge = s.CreateObject("Ramp");
        wedge->SetLayer(kGroundLayer);
        wedge->GetTransform().SetPosition({0, kRampRise / 2, kRampFoot + kRampLength / 2});
        wedge->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({10, kRampRise, kRampLength}));
      }
      InstantiatePreparedScene(*prepared_, s);
    });
    engine_->Scenes().SetSource(source);
    engine_->Scenes().SetBuildList({"ProvingGround"});
    if (!engine_->Scenes().LoadSceneNow("ProvingGround")) throw std::runtime_error("the proving ground did not load");
    car_ = engine_->FindObjectOfType<VehicleController>();
    if (!car_) throw std::runtime_error("the vehicle has no VehicleController");
    car_->canControl = true;
    car_->SetInput(input_);
    Run(1.0f);  // settles on its springs
  }
  ~ProvingGround() { engine_.reset(); }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) engine_->RunFrame();
  }
  VehicleControls& Controls() { return input_->controls; }
  VehicleController& Car() { return *car_; }
  Engine& GetEngine() { return *engine_; }

 private:
  ComponentRegistry registry_;
  std::unique_ptr<PreparedScene> prepared_;
  std::unique_ptr<Engine> engine_;
  VehicleController* car_ = nullptr;
  std::shared_ptr<DirectVehicleInput> input_ = std::make_shared<DirectVehicleInput>();
};

float Speed(VehicleController& car) { return glm::length(car.GetRigidbody()->Velocity()); }

void MeasurePace(const Json& vehicle, VehicleFigures& out) {
  ProvingGround ground(vehicle, false);
  VehicleController& car = ground.Car();
  ground.Controls().throttle = 1;
  float t = 0;
  while (Speed(car) < k100Kmh && t < 60) {
    ground.Run(kStep);
    t += kStep;
  }
  out.zeroTo100 = t;
  ground.Run(30 - t);
  out.topSpeed = Speed(car);
  // A finish point: two seconds of full braking, and the body's linear drag left at 1.
  for (int i = 0; i < 120; ++i) {
    car.SetBrakeInput(1);
    car.GetRigidbody()->SetDrag(1);
    ground.Run(kStep);
  }
  ground.Run(30);
  out.afterFinish = Speed(car);
}

void MeasureTurn(const Json& vehicle, VehicleFigures& out) {
  ProvingGround ground(vehicle, false);
  VehicleController& car = ground.Car();
  constexpr float kSpeed = 15;
  auto drive = [&](float seconds, bool steer) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
      ground.Controls().throttle = Clamp((kSpeed - car.ForwardSpeed()) * 0.5f + 0.2f, 0, 1);
      ground.Controls().steering = steer ? 1.0f : 0.0f;
      ground.Controls().digitalSteering = steer;
      ground.Run(kStep);
    }
  };
  drive(8, false);
  drive(4, true);  // into a steady arc
  // Radius from speed over yaw rate, averaged over two seconds of the arc.
  const Vector3 f0 = car.GetTransform().Forward();
  float speedSum = 0;
  const int steps = 120;
  for (int i = 0; i < steps; ++i) {
    drive(kStep, true);
    speedSum += glm::length(car.GetRigidbody()->Velocity());
  }
  const Vector3 f1 = car.GetTransform().Forward();
  float turned = std::atan2(f0.z * f1.x - f0.x * f1.z, glm::dot(f0, f1));
  if (turned < 0) turned += 2 * 3.14159265f;
  const float yawRate = turned / (steps * kStep);
  out.turningCircle = yawRate > 1e-3f ? 2 * (speedSum / steps) / yawRate : 0;
}

void MeasureFlight(const Json& vehicle, VehicleFigures& out) {
  ProvingGround ground(vehicle, true);
  VehicleController& car = ground.Car();
  ground.Controls().throttle = 1;
  for (int i = 0; i < 60 * 30 && car.Telemetry().landingCount == 0; ++i) ground.Run(kStep);
  out.flight = car.Telemetry().lastFlightDistance;
}

std::string Name(const Json& o) { return o.value("name", ""); }

void Collect(const Json& objects, std::vector<Json>& out) {
  for (const Json& o : objects) {
    for (const Json& c : o.value("components", Json::array()))
      if (c.value("type", "") == "VehicleController") out.push_back(o);
    if (o.contains("children")) Collect(o["children"], out);
  }
}

}  // namespace

std::vector<Json> SceneVehicles(const Json& scene) {
  std::vector<Json> out;
  Collect(scene.value("objects", Json::array()), out);
  return out;
}

VehicleFigures MeasureVehicle(const Json& vehicleObject) {
  VehicleFigures f;
  f.name = Name(vehicleObject);
  MeasurePace(vehicleObject, f);
  MeasureTurn(vehicleObject, f);
  MeasureFlight(vehicleObject, f);
  return f;
}

std::string FiguresText(const std::vector<VehicleFigures>& figures) {
  std::string text =
      "# Measured by vehicle_figures on the proving ground from assets/scenes/GamePlay.json; do not edit.\n"
      "# name, 0-100 km/h (s), top speed (m/s), speed after a finish point (m/s), turning circle at 15 m/s on\n"
      "# the keys (m), flight off the reference ramp (m)\n";
  char line[256];
  for (const VehicleFigures& f : figures) {
    std::snprintf(line, sizeof line, "figures %s zeroTo100 %.2f topSpeed %.1f afterFinish %.1f turningCircle %.1f flight %.1f\n",
                  f.name.c_str(), f.zeroTo100, f.topSpeed, f.afterFinish, f.turningCircle, f.flight);
    text += line;
  }
  return text;
}

}  // namespace airtime
