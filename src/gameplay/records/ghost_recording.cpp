/*
 * Holds a run as evenly spaced samples and converts it to and from a compact binary form. Bodies
 * and wheels sit in two parallel lists, with a fixed number of wheels per body; At blends
 * neighbouring samples to give a pose for any time. Encode writes header, samples and a closing
 * digest, and Decode checks them in turn before building a recording. The two must change
 * together, since the byte offsets in Decode mirror the write order in Encode.
 */
#include "gameplay/records/ghost_recording.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "persistence/record_file.h"

namespace airtime {
namespace {

constexpr char kMagic[4] = {'A', 'T', 'G', 'H'};
constexpr size_t kHeaderBytes = 20;  // magic, version, rate, wheels, reserved, samples, run time
constexpr size_t kDigestBytes = 64;  // SHA-256 in hexadecimal of everything before it
// Three 4-byte position floats, then four 2-byte rotation components.
constexpr size_t kPoseBytes = 12 + 8;
// Two bytes of spin and one of steering; a four-wheeled sample thus takes 20 + 12 = 32 bytes.
constexpr size_t kWheelBytes = 3;
// One signed byte at this step reaches 63.5 degrees either way.
constexpr float kSteerUnit = 0.5f;  // degrees per step of the stored steering angle

size_t SampleBytes(int wheels) { return kPoseBytes + kWheelBytes * static_cast<size_t>(wheels); }

// Little-endian writers and readers, whatever the machine.
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v & 0xffff));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}
void PutF32(std::string& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}
uint16_t GetU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The upper half is widened before the shift; as a plain int, a set top bit would be shifted into
// the sign.
uint32_t GetU32(const unsigned char* p) { return GetU16(p) | (static_cast<uint32_t>(GetU16(p + 2)) << 16); }
float GetF32(const unsigned char* p) {
  uint32_t v = GetU32(p);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

// The clamp matters because a normalized component can land just above 1, which would overflow 16
// bits. 0.5 becomes 16384.
int16_t Unit16(float c) { return static_cast<int16_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * 32767.0f)); }

// fmod keeps the sign, so -30 stays -30 and is lifted to 330, while 725 becomes 5.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

void GhostRecording::Add(const Vector3& position, const Quaternion& rotation, std::span<const GhostWheelPose> wheels) {
  bodies_.push_back({position, rotation});
  const size_t count = static_cast<size_t>(wheelCount_);
  const size_t given = std::min(wheels.size(), count);
  wheels_.insert(wheels_.end(), wheels.begin(), wheels.begin() + static_cast<std::ptrdiff_t>(given));
  // Pads missing wheels with default poses, as extra ones were dropped above: each sample must own
  // exactly wheelCount_ entries or all later samples would read the wrong wheels.
  wheels_.resize(wheels_.size() + (count - given));
}

void GhostRecording::Reserve(size_t samples) {
  bodies_.reserve(samples);
  wheels_.reserve(samples * static_cast<size_t>(wheelCount_));
}

void GhostRecording::Clear() {
  bodies_.clear();
  wheels_.clear();
}

GhostPose GhostRecording::Sample(size_t i) const {
  const std::span<const GhostWheelPose> wheels = WheelsOf(i);
  return {bodies_[i].position, bodies_[i].rotation, {wheels.begin(), wheels.end()}};
}

GhostPose GhostRecording::At(double seconds) const {
  if (bodies_.empty()) return GhostPose{};
  // Times before the start hold the first pose and times past the end hold the last. Clamping also
  // comes before the cast, since a negative value has no valid size_t.
  double at = std::clamp(seconds * kSampleRate, 0.0, static_cast<double>(bodies_.size() - 1));
  size_t i = static_cast<size_t>(at);
  if (i + 1 >= bodies_.size()) return Sample(bodies_.size() - 1);
  // At sample position 12.25 this is 0.25: three parts of sample 12 and one part of 13.
  const float f = static_cast<float>(at - static_cast<double>(i));
  const Body& a = bodies_[i];
  const Body& b = bodies_[i + 1];
  const std::span<const GhostWheelPose> aw = WheelsOf(i), bw = WheelsOf(i + 1);
  GhostPose pose;
  pose.position = a.position + (b.position - a.position) * f;
  pose.rotation = glm::slerp(a.rotation, b.rotation, f);
  pose.wheels.resize(aw.size());
  for (size_t w = 0; w < aw.size(); ++w) {
    // The spin wraps at 360: go the short way round.
    float delta = std::remainder(bw[w].spinDegrees - aw[w].spinDegrees, 360.0f);
    // From 350 to 10 degrees delta is 20, not -340, so halfway gives 360, wrapped to 0.
    pose.wheels[w].spinDegrees = WrapDegrees(aw[w].spinDegrees + delta * f);
    pose.wheels[w].steerDegrees = aw[w].steerDegrees + (bw[w].steerDegrees - aw[w].steerDegrees) * f;
  }
  return pose;
}

std::string GhostRecording::Encode() const {
  std::string out;
  out.reserve(kHeaderBytes + bodies_.size() * SampleBytes(wheelCount_) + kDigestBytes);
  out.append(kMagic, 4);
  PutU16(out, kFormatVersion);
  PutU16(out, kSampleRate);
  out.push_back(static_cast<char>(wheelCount_));
  out.push_back(0);
  PutU16(out, 0);
  PutU32(out, static_cast<uint32_t>(bodies_.size()));
  PutF32(out, runTime);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const Body& s = bodies_[i];
    PutF32(out, s.position.x);
    PutF32(out, s.position.y);
    PutF32(out, s.position.z);
    // The same turn either sign: keep w >= 0 so a reader may rebuild it from x, y, z alone.
    Quaternion q = glm::normalize(s.rotation);
    if (q.w < 0) q = -q;
    // Stored as x, y, z, w, while the quaternion constructor in Decode takes w first.
    for (float c : {q.x, q.y, q.z, q.w}) PutU16(out, static_cast<uint16_t>(Unit16(c)));
    for (const GhostWheelPose& w : WheelsOf(i)) {
      // A full turn is 65536 steps, so 90 degrees is 16384. An angle just under 360 can round up
      // to 65536, which the mask turns into 0, the same angle.
      PutU16(out, static_cast<uint16_t>(std::lround(WrapDegrees(w.spinDegrees) / 360.0f * 65536.0f) & 0xffff));
      // 12.3 degrees is stored as 25 and read back as 12.5; angles beyond the byte's reach are
      // held at its limit.
      out.push_back(static_cast<char>(std::clamp<long>(std::lround(w.steerDegrees / kSteerUnit), -127, 127)));
    }
  }
  out += RecordFile::Digest(out);
  return out;
}

// Returns nothing on failure and puts the reason in error, worded to follow a file's name.
std::optional<GhostRecording> GhostRecording::Decode(const std::string& bytes, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // The size test comes first: it keeps memcmp inside the data and the subtraction below from
  // wrapping.
  if (bytes.size() < kHeaderBytes + kDigestBytes || std::memcmp(p, kMagic, 4) != 0) {
    error = "is not a ghost recording";
    return std::nullopt;
  }
  const size_t body = bytes.size() - kDigestBytes;
  if (RecordFile::Digest(std::string_view(bytes.data(), body)) != bytes.substr(body)) {
    error = "does not match its digest (cut short or edited outside the game)";
    return std::nullopt;
  }
  const int version = GetU16(p + 4);
  if (version < 1 || version > kFormatVersion) {
    error = "has format version " + std::to_string(version) + ", newer than this game reads";
    return std::nullopt;
  }
  const int rate = GetU16(p + 6);
  const int wheels = p[8];
  const uint32_t count = GetU32(p + 12);
  // The length must match exactly: 100 samples of four wheels need 20 + 3200 bytes before the
  // digest. Checking it before Reserve keeps a wrong count from asking for memory or reading past
  // the end.
  if (rate != kSampleRate || wheels > kMaxWheels || body != kHeaderBytes + count * SampleBytes(wheels)) {
    error = "has a sample rate, wheel count or length this game does not read";
    return std::nullopt;
  }
  GhostRecording rec(wheels);
  rec.runTime = GetF32(p + 16);
  rec.Reserve(count);
  const unsigned char* s = p + kHeaderBytes;
  for (uint32_t i = 0; i < count; ++i) {
    Body pose;
    pose.position = {GetF32(s), GetF32(s + 4), GetF32(s + 8)};
    float c[4];
    // The cast brings back the sign; without it a stored -1 would read as slightly more than +1.
    for (int k = 0; k < 4; ++k) c[k] = static_cast<int16_t>(GetU16(s + 12 + 2 * k)) / 32767.0f;
    // Rounding to 16 bits leaves the length slightly off 1, so it is normalized again.
    pose.rotation = glm::normalize(Quaternion(c[3], c[0], c[1], c[2]));
    s += kPoseBytes;
    for (int k = 0; k < wheels; ++k) {
      rec.wheels_.push_back({GetU16(s) / 65536.0f * 360.0f, static_cast<int8_t>(s[2]) * kSteerUnit});
      s += kWheelBytes;
    }
    // A matching digest shows only that the bytes are unchanged, not that the floats in them are
    // finite.
    if (!IsFinite(pose.position) || !std::isfinite(rec.runTime)) {
      error = "holds a position that is not a number";
      return std::nullopt;
    }
    rec.bodies_.push_back(pose);
  }
  return rec;
}

}  // namespace airtime
