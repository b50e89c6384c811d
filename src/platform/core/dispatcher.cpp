/*
 * Hands work from other threads to the main thread: MainThread::Post forwards to the bound
 * dispatcher while holding gBindMutex, so Bind cannot replace it halfway through.
 */
#include "platform/core/dispatcher.h"

#include "platform/core/log.h"

namespace airtime {

void MainThreadDispatcher::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
  posted_.store(true, std::memory_order_release);
}

size_t MainThreadDispatcher::DrainPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // The batch is taken under the lock but run after its release, so work may itself call Post
    // without deadlocking; what it posts lands in the emptied queue_.
    batch.swap(queue_);
    posted_.store(false, std::memory_order_relaxed);
  }
  for (auto& work : batch) work();
  return batch.size();
}

size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

namespace {
std::mutex gBindMutex;
MainThreadDispatcher* gBound = nullptr;
}  // namespace

void MainThread::Bind(MainThreadDispatcher* dispatcher) {
  std::lock_guard lock(gBindMutex);
  gBound = dispatcher;
}

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(gBindMutex);
  if (!gBound) {
    Log::Error("Work posted to the main thread while no engine is running was dropped");
    return;
  }
  gBound->Post(std::move(work));
}

}  // namespace airtime
