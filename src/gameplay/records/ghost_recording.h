#pragma once
// A run's recording: the vehicle's pose at a fixed rate from the level's start, in a compact
// versioned binary form (docs/records.md): chassis position and rotation, and each wheel's spin
// and steering angle. Played back as the ghost car and by the replay.

#include <cstdint>
#include <optional>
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
  size_t SampleCount() const { return samples_.size(); }
  const GhostPose& Sample(size_t i) const { return samples_[i]; }
  // Seconds from the first sample to the last.
  float Duration() const { return samples_.empty() ? 0 : static_cast<float>(samples_.size() - 1) / kSampleRate; }
  // The time of the run it was recorded from (the win's time), or 0.
  float runTime = 0;

  // Appends the pose of the next sample time; wheels beyond WheelCount() are dropped, missing ones 0.
  // A pose handed over as a temporary is kept as it is, without a copy of its wheels.
  void Add(GhostPose pose);
  // Room for this many samples, so a run's recording grows without moving its samples.
  void Reserve(size_t samples) { samples_.reserve(samples); }
  void Clear() { samples_.clear(); }
  // The pose `seconds` after the first sample, between samples interpolated; clamped to the ends.
  GhostPose At(double seconds) const;

  // The binary form, with a SHA-256 of its bytes at the end.
  std::string Encode() const;
  // Reads the binary form, or returns why it cannot be used.
  static std::optional<GhostRecording> Decode(const std::string& bytes, std::string& error);

 private:
  int wheelCount_;
  std::vector<GhostPose> samples_;
};

}  // namespace airtime
