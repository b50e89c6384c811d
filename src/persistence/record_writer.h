#pragma once
// One thread that writes the record files, so atomic writes and their fsyncs stay off the frame.
// Texts are made by the callers. Files reach the disk in the order they were handed over; a text
// handed over while an older one for the same file still waits replaces it in its place (the newer
// text holds everything the older did), so a file written before another stays written before it.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace airtime {

class RecordWriter {
 public:
  RecordWriter() = default;
  // Finishes what was handed over, then stops the thread.
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Queues `text` as the next content of the data file `fileName` and returns at once; the thread
  // starts on first use.
  void Submit(const std::string& fileName, std::string text);
  // Returns once every handed-over text is on disk (or its failure logged).
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::pair<std::string, std::string>> queued_;  // file name, text; oldest first
  bool writing_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace airtime
