/*
 * Follows the vehicle from sample to sample through three states: on the ground, flying, and
 * settling after a touchdown. Record drives them, remembers where a flight began and the last
 * velocity in the air, and passes a long enough flight to Touchdown. Touchdown gives a first
 * verdict on the landing, which later steps of the settling window can only turn from clean to not
 * clean.
 */
#include "packages/vehicle/vehicle_telemetry.h"

#include <cmath>

namespace airtime {
namespace {

// Degrees between two unit vectors projected onto the plane across `axis`.
float TiltAbout(const Vector3& up, const Vector3& ground, const Vector3& axis) {
  Vector3 a = up - axis * glm::dot(up, axis);
  Vector3 b = ground - axis * glm::dot(ground, axis);
  float la = glm::length(a), lb = glm::length(b);
  // With nothing left across the axis there is no angle to measure; 90 is above kCleanAngle, so
  // such a landing is not clean.
  if (la < 1e-4f || lb < 1e-4f) return 90;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  return std::acos(Clamp(glm::dot(a, b) / (la * lb), -1, 1)) * kRadToDeg;
}

}  // namespace

void VehicleTelemetryRecorder::Reset() {
  const int32_t landings = telemetry_.landingCount;
  telemetry_ = VehicleTelemetry{};
  telemetry_.landingCount = landings;
  flying_ = false;
  settling_ = -1;
}

void VehicleTelemetryRecorder::Record(const VehicleSample& sample, float dt) {
  VehicleTelemetry& t = telemetry_;
  const float moved = glm::length(sample.position - lastPosition_);
  // At 40 m/s with a 0.02 s step the limit is 1 + 1.6 = 2.6 m, well above the 0.8 m driven.
  if (started_ && moved > 1.0f + 2.0f * glm::length(sample.velocity) * dt) Reset();
  started_ = true;
  lastPosition_ = sample.position;
  t.speed = glm::length(sample.velocity);
  t.bodyContact = sample.bodyContact;
  t.slip = sample.groundedWheels > 0 ? Clamp01(sample.slip) : 0.0f;
  t.airborne = sample.wheels > 0 && sample.groundedWheels == 0;

  if (t.airborne) {
    if (!flying_) {
      flying_ = true;
      takeOff_ = sample.position;
      t.airTime = 0;
    } else {
      t.airTime += dt;
    }
    // Kept for Touchdown, because the first grounded sample may already be slowed by the contact.
    lastAirVelocity_ = sample.velocity;
  } else {
    // Has to run before airTime is cleared below, since Touchdown copies it.
    if (flying_ && t.airTime >= VehicleTelemetry::kMinFlight) Touchdown(sample);
    flying_ = false;
    t.airTime = 0;
  }

  if (settling_ >= 0) {
    settling_ += dt;
    allWheelsSeen_ = allWheelsSeen_ || sample.groundedWheels == sample.wheels;
    if (sample.bodyContact) t.lastLandingClean = false;
    if (settling_ >= VehicleTelemetry::kSettleTime) {
      if (!allWheelsSeen_) t.lastLandingClean = false;
      settling_ = -1;
    }
  }
}

void VehicleTelemetryRecorder::Touchdown(const VehicleSample& sample) {
  VehicleTelemetry& t = telemetry_;
  Vector3 travel = sample.position - takeOff_;
  t.lastFlightTime = t.airTime;
  t.lastFlightDistance = std::sqrt(travel.x * travel.x + travel.z * travel.z);
  t.lastLandingSpeed = std::max(0.0f, -lastAirVelocity_.y);
  ++t.landingCount;

  const Vector3 right = glm::normalize(glm::cross(sample.up, sample.forward));
  const float pitch = TiltAbout(sample.up, sample.groundNormal, right);
  const float roll = TiltAbout(sample.up, sample.groundNormal, sample.forward);
  t.lastLandingClean =
      pitch < VehicleTelemetry::kCleanAngle && roll < VehicleTelemetry::kCleanAngle && !sample.bodyContact;
  allWheelsSeen_ = sample.groundedWheels == sample.wheels;
  // Opens the settling window; Record adds this same step's dt right after.
  settling_ = 0;
}

}  // namespace airtime
