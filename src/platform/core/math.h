#pragma once
// Vectors, rotations and colours in the game's convention: y up, +z forward, +x right (left-handed).
// Euler angles are degrees: x pitch, y yaw, z roll, applied roll first, then pitch, then yaw.

#include <algorithm>
#include <cmath>
#include <cstdint>

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace airtime {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  static Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace Colors

namespace Vectors {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Right{1, 0, 0};
}  // namespace Vectors

// a + b held within int32: coin balances and rewards never wrap to a negative figure.
inline constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  int64_t sum = int64_t{a} + int64_t{b};
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

Quaternion IdentityRotation();
// Rotation from Euler angles in degrees (roll about z, then pitch about x, then yaw about y).
Quaternion EulerRotation(const Vector3& degrees);
inline Quaternion EulerRotation(float x, float y, float z) { return EulerRotation(Vector3{x, y, z}); }
// Euler angles in degrees of a rotation, each in [0, 360), inverse of EulerRotation.
Vector3 EulerAngles(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);

// Inline: the car's controller and the game's other per-step code call these many times a step.
inline float Clamp(float value, float min, float max) { return std::min(std::max(value, min), max); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
// Linear interpolation with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// Interpolates angles in degrees along the shorter way round; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
// Signed shortest difference from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps degrees into [0, 360).
float Repeat360(float degrees);
// Unsigned angle between two directions in degrees, 0 to 180; 0 when either is (almost) zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees of the turn from one rotation to another, 0 to 180.
float Angle(const Quaternion& from, const Quaternion& to);
// Turns `from` towards `to` along the shortest arc by at most `maxDegrees` (an infinite limit reaches `to`).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);

}  // namespace airtime
