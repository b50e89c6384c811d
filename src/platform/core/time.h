#pragma once
// The engine's clocks. Game time is scaled by the time scale; real time is the unscaled clock since
// the engine started (headless it advances by the fixed frame step, so runs are deterministic).

#include <cstdint>

namespace airtime {

struct TimeState {
  double gameTime = 0;          // scaled seconds since start
  double realTime = 0;          // unscaled seconds since start
  double fixedTime = 0;         // game time at the current / last physics step
  float deltaTime = 0;          // scaled duration of the current frame
  float unscaledDeltaTime = 0;  // real duration of the current frame
  float fixedDeltaTime = 1.0f / 60.0f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // frames longer than this are clipped (a debugger stop, a hitch)
  int64_t frameCount = 0;
  bool inFixedStep = false;  // DeltaTime() reads the fixed step inside FixedUpdate
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  // Negative values are clamped to 0; 0 stops game time, game-time waits, delayed calls and physics.
  static void SetTimeScale(float scale);
  static double GameTime();
  static double RealTime();
  static double FixedTime();
  static int64_t FrameCount();

  // The engine binds its own state at construction; tests never call this directly.
  static void Bind(TimeState* state);
  static TimeState& State();
};

}  // namespace airtime
