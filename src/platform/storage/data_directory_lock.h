#pragma once
// Keeps a second game off a data directory while one plays there: two games saving into the same
// files overwrite each other's progress. The lock is an advisory lock on a file in the directory,
// released by the system when the process ends, however it ends.

#include <string>

namespace airtime {

class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "airtime.lock";

  DataDirectoryLock() = default;
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // Creates the directory if needed and takes the lock without waiting. False, with `error` saying
  // why in a sentence for the player, when another process holds it or it cannot be taken.
  bool Acquire(const std::string& directory, std::string& error);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace airtime
