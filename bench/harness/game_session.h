#pragma once
// The game as the airtime binary builds it, inside a benchmark process: every component type, the
// physics world, headless presentation, the real scene files and build list. A level starts as the
// selection scenes would start it, and the autopilot plays it.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/present/audio/audio_mixer.h"
#include "platform/scene/component_registry.h"

namespace airtime {
class Autopilot;
class PhysicsWorld;
}  // namespace airtime

namespace airtime::bench {

class GameSession {
 public:
  // Puts a presentation (window, input, sound, front end) on the engine; false when it cannot.
  // The windowed one lives outside this library, so a benchmark that draws brings its own.
  using PresentInstaller = std::function<bool(Engine&)>;

  // Empty Error() when the assets were found and the engine is ready. Sound goes to `mixer` when
  // given (a device's, to measure it), else to the headless recorder; `present`, when given,
  // replaces the headless presentation and turns on the work only a drawn frame needs.
  explicit GameSession(std::unique_ptr<AudioMixer> mixer = nullptr, const PresentInstaller& present = nullptr);
  ~GameSession();

  const std::string& Error() const { return error_; }
  Engine& GetEngine() { return *engine_; }
  PhysicsWorld& Physics() { return *physics_; }
  const ComponentRegistry& Registry() const { return registry_; }
  const std::string& AssetRoot() const { return assetRoot_; }

  // Loads scene GamePlay with `level` chosen (mode 2 for the mega-ramp levels, 36..39).
  bool StartLevel(int level, int vehicle = 0);
  bool LoadScene(const std::string& name);
  // Adds the autopilot (once); it takes over the level's vehicle at its next update.
  void EngageAutopilot();
  Autopilot* GetAutopilot() const { return autopilot_; }

  // The level ended: won (every objective done) or lost.
  bool LevelOver() const;
  bool LevelWon() const;

 private:
  std::string error_;
  std::string assetRoot_;
  std::string dataDir_;
  ComponentRegistry registry_;
  std::unique_ptr<Engine> engine_;
  PhysicsWorld* physics_ = nullptr;
  Autopilot* autopilot_ = nullptr;
};

}  // namespace airtime::bench
