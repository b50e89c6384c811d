#pragma once
// How a vehicle drives: configuration in the scene file. The defaults are a 1.2 t arcade car that
// reaches 40 m/s in about eight seconds, stops from 30 m/s in about 40 m, and stays flat and
// planted over ramps (low centre of mass, stiff well-damped springs, little body roll).
//
// Keys steer through a ramp: a held key builds the turn up over a fraction of a second and never
// asks for more lock than the tyres' cornering at the present speed (so a tap is a small correction
// and a held key a steady arc), and a released key lets the wheels return to centre.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace airtime {

template <typename T>
class TypeBuilder;

struct WheelConfig {
  static void Describe(TypeBuilder<WheelConfig>& t);
  Vector3 position{0, 0, 0};  // suspension mount in the vehicle's local space
  bool steers = false;
  bool driven = true;
  bool handbrake = false;
  Ref<Transform> visual;  // the wheel model moved to the wheel's place; a child is made when empty
};

struct VehicleTuning {
  static void Describe(TypeBuilder<VehicleTuning>& t);
  static std::vector<WheelConfig> DefaultWheels();

  float mass = 1200;                                  // kg, given to the vehicle's Rigidbody
  float centerOfMassHeight = -0.45f;                  // metres below the vehicle's origin: keeps it upright in landings
  float engineForce = 7200;                           // N at full throttle, shared by the driven wheels
  float reverseForce = 3600;                          // N at full reverse
  float maxSpeed = 40;                                // m/s; the engine stops pushing beyond it
  float engineTaper = 0.25f;                          // share of maxSpeed below it over which the push fades out
  float overspeedDrag = 0.12f;                        // per second, of the speed above maxSpeed, on the ground
  float maxReverseSpeed = 10;                         // m/s
  float brakeForce = 14000;                           // N at full brake input, shared by all wheels
  float handbrakeForce = 9000;                        // N, shared by the handbrake wheels
  float rollingResistance = 400;                      // N with the throttle let go, so the car comes to rest
  float maxSteerAngle = 30;                           // degrees at a standstill
  float highSpeedSteerAngle = 8;                      // degrees at maxSpeed: gentle at speed, so ramps are met straight
  float steerSpeed = 150;                             // degrees per second the front wheels turn
  float digitalSteerIn = 3.5f;                        // per second a held key's steering builds up (0 to full lock)
  float digitalSteerOut = 7;                          // per second it returns to centre once the key is let go
  float digitalCornering = 13;                        // m/s^2 of cornering a held key asks for at speed
  bool holdPaceOnGround = true;                       // on the ground the engine works against the body's linear drag
  float wheelRadius = 0.4f;                           // metres
  float suspensionRestLength = 0.35f;                 // metres of travel below each mount
  float suspensionStiffness = 35;                     // N/m per kg: sits 7 cm into its springs at rest
  float suspensionCompression = 5;                    // damping per kg while compressing, about critical
  float suspensionRelaxation = 4;                     // ... while extending
  float maxSuspensionForce = 60000;                   // N per wheel
  float frictionSlip = 2.2f;                          // tyre grip
  float rollInfluence = 0.05f;                        // body roll in corners (0 none, 1 full)
  int32_t groundLayers = -1;                          // layer mask the wheels stand on; -1 all
  std::vector<WheelConfig> wheels = DefaultWheels();  // front left, front right, rear left, rear right
};

}  // namespace airtime
