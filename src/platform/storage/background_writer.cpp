#include "platform/storage/background_writer.h"

#include <algorithm>

#include "platform/core/threads.h"

namespace airtime {

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::Submit(const std::string& key, std::function<void()> write) {
  if constexpr (!kThreadsAvailable) {
    write();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // The older write of the same file is dropped, not overwritten in its place: in its place the
    // newer text could reach the disk before a file written ahead of it.
    auto waiting = std::find_if(queued_.begin(), queued_.end(), [&](const Queued& q) { return q.key == key; });
    if (waiting != queued_.end()) queued_.erase(waiting);
    queued_.push_back({key, std::move(write)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void BackgroundWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queued_.empty() && !writing_; });
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !queued_.empty() || stop_; });
    if (queued_.empty()) return;  // stopping, nothing left to write
    Queued next = std::move(queued_.front());
    queued_.pop_front();
    writing_ = true;
    lock.unlock();
    next.write();
    lock.lock();
    writing_ = false;
    if (queued_.empty()) idle_.notify_all();
  }
}

}  // namespace airtime
