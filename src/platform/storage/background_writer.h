#pragma once
// One thread that runs whole-file writes, so an atomic write and its fsyncs stay off the frame.
// The write is made ready by the caller (the text already in it); a write handed over while an
// older one still waits replaces it (the newer one holds everything the older did), and writes run
// in the order given. The save file and the preferences each have one.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace airtime {

class BackgroundWriter {
 public:
  BackgroundWriter() = default;
  // Finishes what was handed over, then stops the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues `write` as the next one to run and returns at once; the thread starts on first use.
  void Submit(std::function<void()> write);
  // Returns once every handed-over write has run.
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::function<void()> queued_;
  bool writing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace airtime
