#pragma once
// Hands the engine's real time to the simulated ad SDKs' timers at the start of every frame, and
// waits there until the work that came due has run on their worker threads, so its results reach
// the main-thread dispatcher in this frame's drain. One per engine; the SDKs add it when a game
// component first attaches them (AttachTo).

#include <vector>

#include "platform/core/engine_system.h"

namespace airtime {
class Engine;
}

namespace airtime::testads {

class SdkTimer;

class EngineClockSystem final : public EngineSystem {
 public:
  EngineClockSystem();
  ~EngineClockSystem() override;
  const char* SystemName() const override { return "AdSdkClock"; }
  void BeginFrame() override;

  // Adds the system to `engine` unless one is attached already. Main thread, at any point of a frame.
  static void AttachTo(Engine& engine);

  static void Register(SdkTimer* timer);
  static void Unregister(SdkTimer* timer);

 private:
  // The SDK clock keeps running forward across engines (tests make many): it is the engine's real
  // time plus this offset.
  double offset_ = 0;
};

}  // namespace airtime::testads
