/*
 * Hands writes from callers to one worker thread through a single slot. The mutex guards the slot
 * and both flags; Submit signals wake_, and Run signals idle_ for Wait once the slot is empty and
 * no write is running.
 */
#include "platform/storage/background_writer.h"

namespace airtime {

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::Submit(std::function<void()> write) {
  {
    std::lock_guard lock(mutex_);
    queued_ = std::move(write);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void BackgroundWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !queued_ && !writing_; });
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return queued_ || stop_; });
    if (!queued_) return;  // stopping, nothing left to write
    std::function<void()> write = std::move(queued_);
    queued_ = nullptr;
    writing_ = true;
    // Unlocked while writing, so Submit does not have to wait for the disk.
    lock.unlock();
    write();
    lock.lock();
    writing_ = false;
    if (!queued_) idle_.notify_all();
  }
}

}  // namespace airtime
