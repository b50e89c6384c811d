#pragma once
// A run's recording: the vehicle's pose at a fixed rate from the level's start, in a compact
// versioned binary form (docs/records.md): chassis position and rotation, and each wheel's spin
// and steering angle. Played back as the ghost car and by the replay.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace airtime {

struct GhostWheelPose {
  float spinDegrees = 0;   // about the axle, 0..360
  float steerDegrees = 0;  // about the vehicle's up axis
};

struct GhostPose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  std::vector<GhostWheelPose> wheels;
};

class GhostRecording {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr int kSampleRate = 20;  // samples per second of game time
  static constexpr int kMaxWheels = 8;

  explicit GhostRecording(int wheelCount = 4) : wheelCount_(wheelCount) {}

  int WheelCount() const { return wheelCount_; }
  size_t SampleCount() const { return bodies_.size(); }
  GhostPose Sample(size_t i) const;
  // Seconds from the first sample to the last.
  float Duration() const { return bodies_.empty() ? 0 : static_cast<float>(bodies_.size() - 1) / kSampleRate; }
  // The time of the run it was recorded from (the win's time), or 0.
  float runTime = 0;

  // Appends the pose of the next sample time; wheels beyond WheelCount() are dropped, missing ones 0.
  void Add(const GhostPose& pose) { Add(pose.position, pose.rotation, pose.wheels); }
  void Add(const Vector3& position, const Quaternion& rotation, std::span<const GhostWheelPose> wheels);
  // Room for this many samples, so a run's recording grows without moving or allocating.
  void Reserve(size_t samples);
  void Clear();
  // The pose `seconds` after the first sample, between samples interpolated; clamped to the ends.
  GhostPose At(double seconds) const;

  // The binary form, with a SHA-256 of its bytes at the end.
  std::string Encode() const;
  // Reads the binary form, or returns why it cannot be used.
  static std::optional<GhostRecording> Decode(const std::string& bytes, std::string& error);

 private:
  struct Body {
    Vector3 position;
    Quaternion rotation;
  };
  std::span<const GhostWheelPose> WheelsOf(size_t i) const {
    return {wheels_.data() + i * static_cast<size_t>(wheelCount_), static_cast<size_t>(wheelCount_)};
  }

  int wheelCount_;
  // Flat: sample i's body, and its WheelCount() wheels from i * WheelCount(), so recording a sample
  // allocates nothing once room is reserved.
  std::vector<Body> bodies_;
  std::vector<GhostWheelPose> wheels_;
};

}  // namespace airtime
