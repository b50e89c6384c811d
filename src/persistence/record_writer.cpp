/*
 * Callers leave texts in a queue under one mutex, and a single thread takes them from the front
 * and writes them. Submit signals that thread through wake_, and the thread signals Wait through
 * idle_ when it finds the queue empty after a write. On destruction stop_ ends the loop only once
 * the queue is empty, so waiting texts are still written before the join returns.
 */
#include "persistence/record_writer.h"

#include <algorithm>

#include "platform/storage/data_files.h"

namespace airtime {

RecordWriter::~RecordWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void RecordWriter::Submit(const std::string& fileName, std::string text) {
  {
    std::lock_guard lock(mutex_);
    auto waiting = std::find_if(queued_.begin(), queued_.end(), [&](const auto& q) { return q.first == fileName; });
    if (waiting != queued_.end())
      waiting->second = std::move(text);
    else
      queued_.emplace_back(fileName, std::move(text));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void RecordWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queued_.empty() && !writing_; });
}

void RecordWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !queued_.empty() || stop_; });
    if (queued_.empty()) return;  // stopping, nothing left to write
    std::pair<std::string, std::string> next = std::move(queued_.front());
    queued_.pop_front();
    // Set before the lock is dropped: the queue may already be empty while this text is still
    // being written, and Wait must not return then.
    writing_ = true;
    lock.unlock();
    // The storage layer logs a failed write; the previous file then stays as it was.
    DataFiles::WriteAllText(next.first, next.second);
    lock.lock();
    writing_ = false;
    if (queued_.empty()) idle_.notify_all();
  }
}

}  // namespace airtime
