/*
 * Takes an exclusive flock on a file in the data directory and keeps the descriptor open for as
 * long as the lock is wanted. Closing it in the destructor lets go of the lock; the file itself
 * stays behind, since its presence alone locks nothing.
 */
#include "platform/storage/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/atomic_file.h"
#include "platform/storage/path.h"

namespace airtime {

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataDirectoryLock::Acquire(const std::string& directory, std::string& error) {
  if (fd_ >= 0) return true;
  if (!MakeDirectories(directory)) {
    error = "the data directory " + directory + " cannot be created";
    return false;
  }
  const std::string path = PathJoin(directory, kFileName);
  // O_CLOEXEC matters for the lock: a started program that inherited the descriptor could keep it
  // held after the game has ended.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "the lock file " + path + " cannot be opened: " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may change errno.
    int reason = errno;
    ::close(fd);
    error = reason == EWOULDBLOCK ? "another Airtime is already running with the data directory " + directory +
                                        "; close it first, or start this one with --data-dir pointing elsewhere"
                                  : "the data directory " + directory + " cannot be locked: " + std::strerror(reason);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace airtime
