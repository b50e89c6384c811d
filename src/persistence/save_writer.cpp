#include "persistence/save_writer.h"

#include "platform/storage/data_files.h"

namespace airtime {

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Submit(std::string text) {
  {
    std::lock_guard lock(mutex_);
    queued_ = std::move(text);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void SaveWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !queued_ && !writing_; });
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return queued_ || stop_; });
    if (!queued_) return;  // stopping, nothing left to write
    std::string text = std::move(*queued_);
    queued_.reset();
    writing_ = true;
    lock.unlock();
    // The storage layer logs a failed write; the previous file then stays as it was.
    DataFiles::WriteAllText(fileName_, text);
    lock.lock();
    writing_ = false;
    if (!queued_) idle_.notify_all();
  }
}

}  // namespace airtime
