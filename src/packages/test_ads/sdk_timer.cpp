#include "packages/test_ads/sdk_timer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "packages/test_ads/engine_clock_system.h"

namespace airtime::testads {
namespace {
// Set on a worker thread while it runs a task that was due at this engine time.
thread_local std::optional<double> tRunningDue;
}  // namespace

SdkTimer::SdkTimer() { EngineClockSystem::Register(this); }

SdkTimer::~SdkTimer() { EngineClockSystem::Unregister(this); }

std::function<void()> SdkTimer::Timed(double due, std::function<void()> task) {
  return [due, task = std::move(task)] {
    tRunningDue = due;
    task();
    tRunningDue.reset();
  };
}

void SdkTimer::Schedule(double delaySeconds, std::function<void()> task) {
  delaySeconds = std::max(0.0, delaySeconds);
  std::unique_lock lock(mutex_);
  if (!attached_) {
    lock.unlock();
    worker_.Schedule(delaySeconds, std::move(task));
    return;
  }
  const double due = (tRunningDue ? *tRunningDue : now_) + delaySeconds;
  // Only the worker can schedule work that is already due: a chain inside the frame's wait, which
  // the waiting main thread picks up. The main thread's own work waits for the next frame.
  if (tRunningDue && due < now_) {
    lock.unlock();
    worker_.Schedule(0, Timed(due, std::move(task)));
    return;
  }
  waiting_.emplace(Key{due, sequence_++}, std::move(task));
}

void SdkTimer::Advance(double now) {
  std::vector<std::pair<double, std::function<void()>>> due;
  {
    std::lock_guard lock(mutex_);
    if (!attached_) return;
    now_ = now;
    while (!waiting_.empty() && waiting_.begin()->first.first < now) {
      due.emplace_back(waiting_.begin()->first.first, std::move(waiting_.begin()->second));
      waiting_.erase(waiting_.begin());
    }
  }
  for (auto& [at, task] : due) worker_.Schedule(0, Timed(at, std::move(task)));
  worker_.WaitIdle();
}

void SdkTimer::Attach(double now) {
  std::lock_guard lock(mutex_);
  attached_ = true;
  now_ = now;
}

void SdkTimer::Detach() {
  std::map<Key, std::function<void()>> waiting;
  double now;
  {
    std::lock_guard lock(mutex_);
    if (!attached_) return;
    attached_ = false;
    waiting.swap(waiting_);
    now = now_;
  }
  for (auto& [key, task] : waiting) worker_.Schedule(key.first - now, std::move(task));
}

void SdkTimer::WaitIdle() { worker_.WaitIdle(); }

void SdkTimer::Clear() {
  {
    std::lock_guard lock(mutex_);
    waiting_.clear();
  }
  worker_.Clear();
}

bool SdkTimer::HasDueWork() const {
  if (worker_.Pending() > 0) return true;
  std::lock_guard lock(mutex_);
  return attached_ && !waiting_.empty() && waiting_.begin()->first.first <= now_;
}

}  // namespace airtime::testads
