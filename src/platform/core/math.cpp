#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace airtime {

Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  float len = glm::length(axis);
  if (len <= 0.0f) return IdentityRotation();
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quaternion EulerRotation(const Vector3& d) {
  // Yaw * Pitch * Roll: applied to a vector, roll acts first, then pitch, then yaw.
  return AngleAxis(d.y, Vectors::Up) * AngleAxis(d.x, Vectors::Right) * AngleAxis(d.z, Vectors::Forward);
}

float Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 EulerAngles(const Quaternion& rotation) {
  // Matrix of R = Ry * Rx * Rz; element m[col][row] in glm.
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // R[1][2] (row 1, col 2) = -sin(pitch)
  float sinPitch = -m[2][1];
  sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);   // R[0][2], R[2][2]
    roll = std::atan2(m[0][1], m[1][1]);  // R[1][0], R[1][1]
  } else {
    // Gimbal lock: put all the turn into yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {Repeat360(pitch * kRadToDeg), Repeat360(yaw * kRadToDeg), Repeat360(roll * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return IdentityRotation();
  Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // forward parallel to up: pick any right axis
    r = glm::cross(Vectors::Forward, f);
    if (glm::length(r) < 1e-6f) r = Vectors::Right;
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

float DeltaAngle(float current, float target) {
  float delta = Repeat360(target - current);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Angle(const Vector3& from, const Vector3& to) {
  const float lengths = glm::length(from) * glm::length(to);
  if (lengths < 1e-15f) return 0;
  // atan2 keeps small angles exact where acos of a dot near 1 would not.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRadToDeg;
}

float Angle(const Quaternion& from, const Quaternion& to) {
  // The turn between them is conj(from) * to; q and -q are the same rotation, hence |w|.
  const Quaternion d = glm::conjugate(glm::normalize(from)) * glm::normalize(to);
  return 2.0f * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::fabs(d.w)) * kRadToDeg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < 1e-4f || !(maxDegrees < angle)) return glm::normalize(to);
  if (!(maxDegrees > 0)) return glm::normalize(from);
  Quaternion target = glm::dot(from, to) < 0 ? -to : to;  // the short way round
  return glm::normalize(glm::slerp(glm::normalize(from), glm::normalize(target), maxDegrees / angle));
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace airtime
