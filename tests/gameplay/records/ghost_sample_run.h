#pragma once
// A made-up run of `samples` poses that a reader can check sample by sample (SampleRunMatches):
// a car driving a curve with its wheels spinning and steering.

#include <cmath>

#include "gameplay/records/ghost_recording.h"

namespace airtime::testing {

inline GhostPose SamplePose(size_t i) {
  const float t = static_cast<float>(i) / GhostRecording::kSampleRate;
  GhostPose pose;
  pose.position = {20.0f * std::sin(t * 0.1f), 1.0f + 0.5f * std::sin(t), 15.0f * t};
  pose.rotation = AngleAxis(t * 7.0f, Vectors::Up) * AngleAxis(5.0f * std::sin(t), Vectors::Right);
  for (int w = 0; w < 4; ++w)
    pose.wheels.push_back({std::fmod(t * 900.0f + w * 10.0f, 360.0f), w < 2 ? 20.0f * std::sin(t) : 0});
  return pose;
}

inline GhostRecording SampleRun(size_t samples) {
  GhostRecording run(4);
  for (size_t i = 0; i < samples; ++i) run.Add(SamplePose(i));
  run.runTime = run.Duration();
  return run;
}

}  // namespace airtime::testing
