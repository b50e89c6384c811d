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

// The readings are inline: the game's per-step code asks for them many times a frame.
class Time {
 public:
  static float DeltaTime() { return state_->inFixedStep ? state_->fixedDeltaTime : state_->deltaTime; }
  static float UnscaledDeltaTime() { return state_->unscaledDeltaTime; }
  static float FixedDeltaTime() { return state_->fixedDeltaTime; }
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale() { return state_->timeScale; }
  // Negative values are clamped to 0; 0 stops game time, game-time waits, delayed calls and physics.
  static void SetTimeScale(float scale);
  static double GameTime() { return state_->gameTime; }
  static double RealTime() { return state_->realTime; }
  static double FixedTime() { return state_->fixedTime; }
  static int64_t FrameCount() { return state_->frameCount; }

  // The engine binds its own state at construction; tests never call this directly.
  static void Bind(TimeState* state);
  static TimeState& State() { return *state_; }

 private:
  static TimeState fallback_;  // the clocks while no engine runs
  static inline TimeState* state_ = &fallback_;
};

}  // namespace airtime
