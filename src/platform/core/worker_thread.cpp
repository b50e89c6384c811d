/*
 * Runs posted closures from a map ordered by due time and then by posting number. Schedule adds an
 * entry and wakes the loop in Run, which sleeps until the front entry is due, takes it out and
 * calls it with the mutex released. Without thread support the constructor starts nothing, and
 * WaitIdle runs the due entries on its caller instead.
 */
#include "platform/core/worker_thread.h"

#include "platform/core/threads.h"

namespace airtime {

WorkerThread::WorkerThread() {
  if constexpr (kThreadsAvailable) thread_ = std::thread([this] { Run(); });
}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that Run cannot miss it between its check and its wait.
    stop_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Schedule(double delaySeconds, std::function<void()> task) {
  // Undelayed tasks sort before every timed one, so WaitIdle also waits for the chains they start.
  auto due = Clock::time_point::min();
  if (delaySeconds > 0)
    due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
  {
    std::lock_guard lock(mutex_);
    tasks_.emplace(Key{due, sequence_++}, std::move(task));
  }
  wake_.notify_all();
}

bool WorkerThread::HasDueLocked(Clock::time_point now) const {
  return !tasks_.empty() && tasks_.begin()->first.first <= now;
}

void WorkerThread::WaitIdle() {
  if constexpr (!kThreadsAvailable) {
    RunDueHere();
    return;
  }
  std::unique_lock lock(mutex_);
  // "Now" is taken once, so tasks scheduled later with a delay do not keep the caller waiting.
  const auto now = Clock::now();
  // running_ is checked too because Run removes a task from the map before calling it. A task must
  // therefore not call this on the worker: its own running_ would never clear.
  idle_.wait(lock, [&] { return stop_ || (!running_ && !HasDueLocked(now)); });
}

void WorkerThread::RunDueHere() {
  const auto now = Clock::now();
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (stop_ || !HasDueLocked(now)) return;
      task = std::move(tasks_.begin()->second);
      tasks_.erase(tasks_.begin());
    }
    task();
  }
}

void WorkerThread::Clear() {
  std::lock_guard lock(mutex_);
  tasks_.clear();
  idle_.notify_all();
}

size_t WorkerThread::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

void WorkerThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (tasks_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto due = tasks_.begin()->first.first;
    if (due > Clock::now()) {
      idle_.notify_all();
      wake_.wait_until(lock, due);
      continue;
    }
    auto task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    running_ = true;
    // Unlocked so that the task can itself call Schedule or Clear, which take the same mutex.
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace airtime
