#pragma once
// One thread that runs whole-file writes, so an atomic write and its fsyncs stay off the frame.
// Each write is made ready by the caller (the text already in it) and carries a key, the file it
// writes. Writes run in the order given; a write handed over while an older one with the same key
// still waits replaces it (the newer one holds everything the older did) and takes its turn at the
// end, so the files reach the disk in the order of their newest writes: a file written after
// another is never on disk before it. The record files share one; the preferences have their own.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace airtime {

class BackgroundWriter {
 public:
  BackgroundWriter() = default;
  // Finishes what was handed over, then stops the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues `write` for the file `key` and returns at once; the thread starts on first use.
  void Submit(const std::string& key, std::function<void()> write);
  // Returns once every handed-over write has run.
  void Wait();

 private:
  struct Queued {
    std::string key;
    std::function<void()> write;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Queued> queued_;  // oldest first
  bool writing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace airtime
