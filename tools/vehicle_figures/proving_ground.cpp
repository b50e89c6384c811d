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

// A floor for a minute at full speed, and the reference ramp (its foot kRampFoot ahead of the start).
Json TestGround(bool ramp) {
  auto collider = [](const char* name, Vector3 position, const char* preset, Vector3 size) {
    return Json{
        {"name", name},
        {"layer", kGroundLayer},
        {"transform", {{"position", {position.x, position.y, position.z}}}},
        {"components", Json::array({{{"type", "MeshCollider"},
                                     {"fields", {{"preset", preset}, {"presetSize", {size.x, size.y, size.z}}}}}})}};
  };
  Json ground = Json::array({collider("Floor", {0, -0.5f, 2900}, "Box", {600, 1, 6000})});
  if (ramp)
    ground.push_back(
        collider("Ramp", {0, kRampRise / 2, kRampFoot + kRampLength / 2}, "Wedge", {10, kRampRise, kRampLength}));
  return ground;
}

float Speed(VehicleController& car) { return glm::length(car.GetRigidbody()->Velocity()); }

void MeasurePace(const Json& vehicle, VehicleFigures& out) {
  ProvingGround ground(vehicle, TestGround(false));
  ground.Run(1.0f);  // settles on its springs
  VehicleController& car = ground.Car();
  ground.Controls().throttle = 1;
  float t = 0;
  while (Speed(car) < k100Kmh && t < 60) {
    ground.Step();
    t += ProvingGround::kStep;
  }
  out.zeroTo100 = t;
  ground.Run(30 - t);
  out.topSpeed = Speed(car);
  // A finish point: two seconds of full braking, and the body's linear drag left at 1.
  for (int i = 0; i < 120; ++i) {
    car.SetBrakeInput(1);
    car.GetRigidbody()->SetDrag(1);
    ground.Step();
  }
  ground.Run(30);
  out.afterFinish = Speed(car);
}

void MeasureTurn(const Json& vehicle, VehicleFigures& out) {
  ProvingGround ground(vehicle, TestGround(false));
  ground.Run(1.0f);  // settles on its springs
  VehicleController& car = ground.Car();
  constexpr float kSpeed = 15;
  auto drive = [&](float seconds, bool steer) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / ProvingGround::kStep)); ++i) {
      ground.Controls().throttle = Clamp((kSpeed - car.ForwardSpeed()) * 0.5f + 0.2f, 0, 1);
      ground.Controls().steering = steer ? 1.0f : 0.0f;
      ground.Controls().digitalSteering = steer;
      ground.Step();
    }
  };
  drive(8, false);
  drive(4, true);  // into a steady arc
  // Radius from speed over yaw rate, averaged over two seconds of the arc.
  const Vector3 f0 = car.GetTransform().Forward();
  float speedSum = 0;
  const int steps = 120;
  for (int i = 0; i < steps; ++i) {
    drive(ProvingGround::kStep, true);
    speedSum += glm::length(car.GetRigidbody()->Velocity());
  }
  const Vector3 f1 = car.GetTransform().Forward();
  float turned = std::atan2(f0.z * f1.x - f0.x * f1.z, glm::dot(f0, f1));
  if (turned < 0) turned += 2 * 3.14159265f;
  const float yawRate = turned / (steps * ProvingGround::kStep);
  out.turningCircle = yawRate > 1e-3f ? 2 * (speedSum / steps) / yawRate : 0;
}

void MeasureFlight(const Json& vehicle, VehicleFigures& out) {
  ProvingGround ground(vehicle, TestGround(true));
  ground.Run(1.0f);
  VehicleController& car = ground.Car();
  ground.Controls().throttle = 1;
  for (int i = 0; i < 60 * 30 && car.Telemetry().landingCount == 0; ++i) ground.Step();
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

ProvingGround::ProvingGround(const Json& vehicle, const Json& groundObjects) {
  RegisterPhysicsComponents(registry_);
  RegisterVehicleComponents(registry_);
  engine_ = std::make_unique<Engine>(EngineOptions{});
  engine_->AddSystem(std::make_unique<PhysicsWorld>());
  Json objects = DrivableSurfaces(groundObjects);
  objects.push_back(DrivingParts(vehicle));
  std::string error;
  prepared_ = PrepareSceneText(registry_, WriteJson(Json{{"objects", objects}}), "proving ground", error);
  if (!prepared_) throw std::runtime_error(error);
  auto source = std::make_shared<CodeSceneSource>();
  source->Register("ProvingGround", [this](Scene& s) { InstantiatePreparedScene(*prepared_, s); });
  engine_->Scenes().SetSource(source);
  engine_->Scenes().SetBuildList({"ProvingGround"});
  if (!engine_->Scenes().LoadSceneNow("ProvingGround")) throw std::runtime_error("the proving ground did not load");
  car_ = engine_->FindObjectOfType<VehicleController>();
  if (!car_) throw std::runtime_error("the vehicle has no VehicleController");
  car_->canControl = true;
  car_->SetInput(input_);
}

ProvingGround::~ProvingGround() { engine_.reset(); }

void ProvingGround::Step() { engine_->RunFrame(); }

void ProvingGround::Run(float seconds) {
  for (int i = 0; i < static_cast<int>(std::lround(seconds / ProvingGround::kStep)); ++i) Step();
}

Json DrivableSurfaces(const Json& objects) {
  Json out = Json::array();
  for (const Json& o : objects) {
    Json kept = Json::object();
    kept["name"] = o.value("name", "");
    if (o.contains("transform")) kept["transform"] = o["transform"];
    kept["components"] = Json::array();
    const bool ground = o.value("layer", 0) == kGroundLayer;
    for (const Json& c : o.value("components", Json::array()))
      if (ground && c.value("type", "") == "MeshCollider") kept["components"].push_back(c);
    if (ground) kept["layer"] = kGroundLayer;
    Json children = DrivableSurfaces(o.value("children", Json::array()));
    if (!children.empty()) kept["children"] = children;
    if (!kept["components"].empty() || !children.empty()) out.push_back(kept);
  }
  return out;
}

JsonParseResult ParseSceneText(std::string text, const std::string& label) {
  while (text.rfind("//", 0) == 0) {
    const size_t end = text.find('\n');
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
  }
  return ParseJson(text, label);
}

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
    std::snprintf(line, sizeof line,
                  "figures %s zeroTo100 %.2f topSpeed %.1f afterFinish %.1f turningCircle %.1f flight %.1f\n",
                  f.name.c_str(), f.zeroTo100, f.topSpeed, f.afterFinish, f.turningCircle, f.flight);
    text += line;
  }
  return text;
}

}  // namespace airtime
