#pragma once
// Drives the GamePlay scene's vehicles on a proving ground (a flat floor and one reference ramp) and
// measures what a player feels: pull, top speed, pace after a finish point, cornering, flight.

#include <memory>
#include <string>
#include <vector>

#include "packages/vehicle/vehicle_controller.h"
#include "platform/data/json.h"
#include "platform/scene/component_registry.h"

namespace airtime {

class Engine;
struct PreparedScene;

// A headless engine at the game's fixed step holding one vehicle of a scene file (its Rigidbody,
// BoxCollider and VehicleController; its other behaviours need the game around them) and the
// ground given as scene objects (only their MeshColliders are kept), driven by direct controls.
class ProvingGround {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  ProvingGround(const Json& vehicleObject, const Json& groundObjects);
  ~ProvingGround();
  ProvingGround(const ProvingGround&) = delete;
  ProvingGround& operator=(const ProvingGround&) = delete;

  void Run(float seconds);
  void Step();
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

// Scene objects reduced to the drivable surfaces: MeshColliders on the courses' ground layer, with
// the transforms above them. Renderers, triggers, props and obstacles are left out.
Json DrivableSurfaces(const Json& objects);
// The builder heads scene files with "//" lines; this parses the JSON after them.
JsonParseResult ParseSceneText(std::string text, const std::string& label);

struct VehicleFigures {
  std::string name;
  float zeroTo100 = 0;      // seconds from rest to 100 km/h at full throttle
  float topSpeed = 0;       // m/s on the flat at full throttle
  float afterFinish = 0;    // m/s on the flat after a finish point's braking and drag
  float turningCircle = 0;  // metres across, steering full right on the keys at 15 m/s
  float flight = 0;         // horizontal metres off the reference ramp at full throttle
};

// The scene's player vehicles (objects with a VehicleController), in scene order.
std::vector<Json> SceneVehicles(const Json& scene);

// Measures one vehicle object of a scene file (its Rigidbody, BoxCollider and VehicleController).
VehicleFigures MeasureVehicle(const Json& vehicleObject);

// One line per vehicle, the form tools/courses/vehicle_figures.txt holds.
std::string FiguresText(const std::vector<VehicleFigures>& figures);

}  // namespace airtime
