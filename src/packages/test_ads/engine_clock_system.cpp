#include "packages/test_ads/engine_clock_system.h"

#include <algorithm>
#include <mutex>

#include "packages/test_ads/sdk_timer.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace airtime::testads {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<SdkTimer*> timers;
  EngineClockSystem* live = nullptr;
  double published = 0;  // the SDK clock's latest time
};

Registry& Timers() {
  static Registry registry;
  return registry;
}

}  // namespace

EngineClockSystem::EngineClockSystem() {
  auto& r = Timers();
  std::lock_guard lock(r.mutex);
  offset_ = r.published - Time::RealTime();
  r.live = this;
  for (SdkTimer* t : r.timers) t->Attach(r.published);
}

EngineClockSystem::~EngineClockSystem() {
  auto& r = Timers();
  std::lock_guard lock(r.mutex);
  if (r.live != this) return;
  r.live = nullptr;
  for (SdkTimer* t : r.timers) t->Detach();
}

void EngineClockSystem::BeginFrame() {
  auto& r = Timers();
  std::vector<SdkTimer*> timers;
  double now;
  {
    std::lock_guard lock(r.mutex);
    r.published = std::max(r.published, offset_ + Time::RealTime());
    now = r.published;
    timers = r.timers;
  }
  // Outside the lock: a task on a worker may make an SDK's first timer, which registers itself.
  for (SdkTimer* t : timers) t->Advance(now);
}

void EngineClockSystem::AttachTo(Engine& engine) {
  {
    auto& r = Timers();
    std::lock_guard lock(r.mutex);
    if (r.live) return;
  }
  // The timers follow the engine clock from now on; the system joins the engine at the next
  // dispatcher drain, the one point of a frame where adding a system is safe whoever calls this.
  // Until its first frame, work scheduled now simply waits.
  auto system = std::make_shared<std::unique_ptr<EngineClockSystem>>(std::make_unique<EngineClockSystem>());
  engine.Dispatcher().Post([&engine, system] {
    EngineClockSystem* added = engine.AddSystem(std::move(*system));
    added->BeginFrame();  // this frame's BeginFrame has passed: take its time now
  });
}

void EngineClockSystem::Register(SdkTimer* timer) {
  auto& r = Timers();
  std::lock_guard lock(r.mutex);
  r.timers.push_back(timer);
  if (r.live) timer->Attach(r.published);
}

void EngineClockSystem::Unregister(SdkTimer* timer) {
  auto& r = Timers();
  std::lock_guard lock(r.mutex);
  std::erase(r.timers, timer);
}

}  // namespace airtime::testads
