#pragma once
// The delays of a simulated ad SDK. Work runs on the SDK's own worker thread, as a real SDK's
// callbacks do, but once an engine clock is attached (EngineClockSystem) a delay counts the
// engine's real time instead of the wall clock: a fast headless run then sees every SDK event on
// the same frame from run to run. Without an attached engine (unit tests of an SDK alone) delays
// run on the wall clock.
//
// With the engine clock, work scheduled during frame N with delay d is due at RealTime(N) + d and
// runs, on the worker, at the start of the first frame whose RealTime is past that; the engine's
// main thread waits for it there, before it drains the main-thread dispatcher.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "platform/core/worker_thread.h"

namespace airtime::testads {

class SdkTimer {
 public:
  SdkTimer();
  ~SdkTimer();
  SdkTimer(const SdkTimer&) = delete;
  SdkTimer& operator=(const SdkTimer&) = delete;

  // Runs `task` on the worker after `delaySeconds` (0: as soon as the clock allows). Work scheduled
  // from the worker itself counts its delay from the time the running task was due.
  void Schedule(double delaySeconds, std::function<void()> task);
  // Blocks until the worker has run everything it was handed; work still waiting for the engine
  // clock stays waiting.
  void WaitIdle();
  // Drops all pending work (a running task finishes).
  void Clear();
  // True while work is due by the engine clock's current time (it runs at the next frame) or
  // handed to the worker and not yet run.
  bool HasDueWork() const;

  // Called by EngineClockSystem on the main thread: `now` is the engine's real time. Hands
  // every task due before `now` to the worker, in due order, and waits until they have run.
  void Advance(double now);
  // Switches between the engine clock (attached) and the wall clock. On detach, work still
  // waiting moves to the wall clock with what is left of its delay.
  void Attach(double now);
  void Detach();

 private:
  using Key = std::pair<double, uint64_t>;
  std::function<void()> Timed(double due, std::function<void()> task);

  mutable std::mutex mutex_;
  bool attached_ = false;
  double now_ = 0;
  uint64_t sequence_ = 0;
  std::map<Key, std::function<void()>> waiting_;
  WorkerThread worker_;  // last: it starts running once the rest is ready
};

}  // namespace airtime::testads
