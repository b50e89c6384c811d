#pragma once
// A queue that other threads (SDK completions) post work to; the engine drains it once per frame
// on the main thread, at the start of the frame before any component runs.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace airtime {

class MainThreadDispatcher {
 public:
  void Post(std::function<void()> work);
  // Runs everything posted so far, in posting order; work posted while draining waits for the next frame.
  // Inline: nearly every frame nothing was posted, and that look takes no lock.
  size_t Drain() { return posted_.load(std::memory_order_acquire) ? DrainPosted() : 0; }
  size_t Pending() const;

 private:
  size_t DrainPosted();

  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  // Set with the queue under its lock; read without it.
  std::atomic<bool> posted_{false};
};

// Posts to the running engine's dispatcher from any thread; dropped with an error if no engine runs.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  static void Bind(MainThreadDispatcher* dispatcher);
};

}  // namespace airtime
