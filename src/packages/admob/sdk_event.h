#pragma once
// An SDK event: handlers are attached on the main thread and raised from the network's worker thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace airtime::admob {

template <typename Sender, typename Args>
class SdkEvent {
 public:
  using Handler = std::function<void(std::shared_ptr<Sender> sender, const Args& args)>;

  void Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  size_t HandlerCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  // Handlers run outside the lock, so one may attach another without deadlock.
  void Raise(const std::shared_ptr<Sender>& sender, const Args& args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& h : copy) h(sender, args);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

struct EventArgs {};

struct AdFailedToLoadEventArgs {
  std::string Message;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

}  // namespace airtime::admob
