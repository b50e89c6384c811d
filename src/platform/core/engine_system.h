#pragma once
// A subsystem the engine steps each frame: physics, presentation (input, UI, audio, rendering).
// The engine calls these at the points named on Engine::RunFrame.

#include <cstdint>

namespace airtime {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* SystemName() const = 0;
  // The base versions of the frame points mark themselves unused, so the engine stops calling a
  // system at a point it does not use (most use one or two of the five).
  virtual void BeginFrame() { Unused(kBeginFrame); }                    // poll input and window events
  virtual void FixedStep(float /*fixedDelta*/) { Unused(kFixedStep); }  // advance the simulation one step
  virtual void AfterFixedStep() { Unused(kAfterFixedStep); }            // dispatch the step's contacts
  virtual void AfterLateUpdate() { Unused(kAfterLateUpdate); }          // layout, audio state
  virtual void Render() { Unused(kRender); }                            // draw the frame (windowed only)
  virtual void OnSceneSwitched(Scene& scene) {}

  enum FramePoint : int { kBeginFrame, kFixedStep, kAfterFixedStep, kAfterLateUpdate, kRender, kFramePoints };

 private:
  friend class Engine;
  void Unused(FramePoint point) {
    unused_ |= static_cast<uint8_t>(1u << point);
    unusedMet_ = true;
  }
  static inline bool unusedMet_ = false;  // some system's base version ran since the engine last looked
  uint8_t unused_ = 0;
};

}  // namespace airtime
