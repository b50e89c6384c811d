#pragma once
// Drives a vehicle along a CourseRoute with the controls a player has: steers towards a point a
// little ahead on the line, holds the speed the stretch asks for, brakes early enough for the slow
// stretches ahead (drops, turns, a gate not yet open) and meets each ramp at the take-off speed its
// jump needs for this car, air drag included. Lets go in the air and reverses out when stuck.

#include <vector>

#include "gameplay/driving/course_route.h"
#include "packages/vehicle/vehicle_input.h"

namespace airtime {

class RouteDriver final : public VehicleInput {
 public:
  void SetRoute(std::vector<RoutePoint> points);
  bool HasRoute() const { return !points_.empty(); }
  // The car stops before route point `index` (a gate that is not open yet); -1 drives on.
  void HoldBefore(int index) { holdIndex_ = index; }
  int Progress() const { return segment_; }
  // Route index of the point whose objective number is `objective`; -1 when none has it.
  int IndexOfObjective(int objective) const;
  // Whether the car keeps failing to get anywhere; the autopilot then asks for a revive.
  bool Stuck() const { return stuckTime_ > 8.0f; }
  void ClearStuck() { stuckTime_ = 0; }

  VehicleControls Read(const VehicleController& vehicle) override;

  // Take-off speed (m/s) that carries a car past a gap of `gap` m onto a landing `drop` m lower
  // from a ramp of `angleDegrees`, with the body's linear drag slowing it in the air.
  static float LaunchSpeed(float gap, float drop, float angleDegrees, float drag);

 private:
  void Locate(const Vector3& position);
  void PrepareSpeeds(float drag);
  float TargetSpeed(const Vector3& position) const;
  Vector3 LookAhead(const Vector3& position, float distance) const;
  float DistanceToSegment(int segment, const Vector3& position, float* along = nullptr) const;

  std::vector<RoutePoint> points_;
  // Each point's speed with a ramp's take-off speed worked out for the car's drag: the flight
  // search is too dear to run for every ramp ahead on every step.
  std::vector<float> speeds_;
  float speedsDrag_ = -1;
  int segment_ = 0;  // the car is on the stretch from point segment_ to segment_ + 1
  int holdIndex_ = -1;
  float stuckTime_ = 0;
  float reverseTime_ = 0;
  float steerSign_ = 1;
};

}  // namespace airtime
