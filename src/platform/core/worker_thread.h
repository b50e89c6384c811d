#pragma once
// A background thread that runs tasks when their delay has passed, in due order. Stand-ins for outside
// services (the simulated ad networks) raise their events from one, as the real services do from theirs.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace airtime {

class WorkerThread {
 public:
  WorkerThread();
  // Pending tasks are dropped; a running one finishes first.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Runs `task` on the worker once `delaySeconds` of wall-clock time have passed (0: as soon as possible).
  // Tasks due at the same moment run in posting order.
  void Schedule(double delaySeconds, std::function<void()> task);
  // Blocks until every task that is due by now, and every task those schedule with no delay, has run.
  // Tests use it to make a simulated service settle before they look at the result.
  void WaitIdle();
  // Drops every pending task (a running one finishes).
  void Clear();
  size_t Pending() const;

 private:
  using Clock = std::chrono::steady_clock;
  using Key = std::pair<Clock::time_point, uint64_t>;
  void Run();
  // Without threads: WaitIdle runs the due tasks on the caller, in the same order.
  void RunDueHere();
  bool HasDueLocked(Clock::time_point now) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<Key, std::function<void()>> tasks_;
  uint64_t sequence_ = 0;
  bool running_ = false;  // a task is being run now
  bool stop_ = false;
  std::thread thread_;  // last, so it starts once everything above is ready
};

}  // namespace airtime
