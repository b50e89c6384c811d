#pragma once
// A subsystem the engine steps each frame: physics, presentation (input, UI, audio, rendering).
// The engine calls these at the points named on Engine::RunFrame.

namespace airtime {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* SystemName() const = 0;
  virtual void BeginFrame() {}                 // poll input and window events
  virtual void FixedStep(float fixedDelta) {}  // advance the simulation by one physics step
  virtual void AfterFixedStep() {}             // dispatch the step's contacts to components
  virtual void AfterLateUpdate() {}            // layout, audio state
  virtual void Render() {}                     // draw the frame (windowed only)
  virtual void OnSceneSwitched(Scene& scene) {}
};

}  // namespace airtime
