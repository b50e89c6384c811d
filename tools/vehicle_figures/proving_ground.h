#pragma once
// Drives the GamePlay scene's vehicles on a proving ground (a flat floor and one reference ramp) and
// measures what a player feels: pull, top speed, pace after a finish point, cornering, flight.

#include <string>
#include <vector>

#include "platform/data/json.h"

namespace airtime {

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
