#pragma once
// One thread that writes the save file, so the atomic write and its fsyncs stay off the frame.
// The text is made by the caller; a save handed over while an older one still waits replaces it
// (the newer text holds everything the older did), and saves reach the disk in the order given.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace airtime {

class SaveWriter {
 public:
  explicit SaveWriter(std::string fileName) : fileName_(std::move(fileName)) {}
  // Finishes what was handed over, then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues `text` as the file's next content and returns at once; the thread starts on first use.
  void Submit(std::string text);
  // Returns once every handed-over save is on disk (or its failure logged).
  void Wait();

 private:
  void Run();

  const std::string fileName_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<std::string> queued_;
  bool writing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace airtime
