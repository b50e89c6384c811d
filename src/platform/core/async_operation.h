#pragma once
// Progress of something that completes over several frames (an asynchronous scene load).

#include <atomic>
#include <memory>

namespace airtime {

class AsyncOperation {
 public:
  // 0 to 1; reaches 1 exactly when IsDone() becomes true.
  float Progress() const { return progress_.load(); }
  bool IsDone() const { return done_.load(); }
  bool Failed() const { return failed_.load(); }

  void SetProgress(float p) { progress_.store(p); }
  void Complete(bool ok = true) {
    failed_.store(!ok);
    progress_.store(1.0f);
    done_.store(true);
  }

 private:
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace airtime
