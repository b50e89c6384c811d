/*
 * Carries out the steps of an atomic file write as plain system calls, or makes a chosen step
 * fail. Code that asks CurrentFileOps gets the object a ScopedFileOps installed, otherwise one
 * shared real instance. The fault-injecting class asks Fails before each step and goes on to the
 * real call when that step is not armed, so the steps before a fault still touch the disk.
 */
#include "platform/storage/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace airtime {
namespace {

FileOps& RealOps() {
  static FileOps real;
  return real;
}

FileOps* g_ops = nullptr;

}  // namespace

int FileOps::Open(const char* path, int flags, int mode) { return ::open(path, flags, mode); }
ssize_t FileOps::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Rename(const char* from, const char* to) { return std::rename(from, to); }

int FileOps::FsyncDirectory(const char* directory) {
  int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int rc = ::fsync(fd);
  // The close that follows may overwrite errno, and a caller told of a failure needs the one from
  // fsync.
  int saved = errno;
  ::close(fd);
  errno = saved;
  return rc;
}

const char* FileStepName(FileStep step) {
  switch (step) {
    case FileStep::Open:
      return "open";
    case FileStep::Write:
      return "write";
    case FileStep::Fsync:
      return "fsync";
    case FileStep::Close:
      return "close";
    case FileStep::Rename:
      return "rename";
    case FileStep::FsyncDirectory:
      return "directory fsync";
  }
  return "?";
}

void FaultInjectingFileOps::FailAt(FileStep step, int error) {
  armed_ = true;
  step_ = step;
  error_ = error;
}

// The errno is shared with FailAt, so whichever was called last decides it for both kinds of
// fault.
void FaultInjectingFileOps::FailWriteAfter(size_t bytes, int error) {
  limitWrites_ = true;
  writeBudget_ = bytes;
  error_ = error;
}

// The count of injected failures is kept, so it covers the object's whole life.
void FaultInjectingFileOps::Clear() {
  armed_ = false;
  limitWrites_ = false;
}

bool FaultInjectingFileOps::Fails(FileStep step) {
  if (!armed_ || step != step_) return false;
  ++injected_;
  errno = error_;
  return true;
}

int FaultInjectingFileOps::Open(const char* path, int flags, int mode) {
  return Fails(FileStep::Open) ? -1 : FileOps::Open(path, flags, mode);
}

ssize_t FaultInjectingFileOps::Write(int fd, const void* data, size_t size) {
  if (Fails(FileStep::Write)) return -1;
  if (limitWrites_) {
    if (writeBudget_ == 0) {
      ++injected_;
      errno = error_;
      return -1;
    }
    // With a budget of 10, a write of 6 leaves 4, a following write of 8 is cut to 4 and returns
    // 4, and the next one fails.
    size_t n = size < writeBudget_ ? size : writeBudget_;
    ssize_t written = FileOps::Write(fd, data, n);
    // Only bytes that reached the file are charged; a real error leaves the budget alone.
    if (written > 0) writeBudget_ -= static_cast<size_t>(written);
    return written;
  }
  return FileOps::Write(fd, data, size);
}

int FaultInjectingFileOps::Fsync(int fd) { return Fails(FileStep::Fsync) ? -1 : FileOps::Fsync(fd); }

int FaultInjectingFileOps::Close(int fd) {
  // A failing close still releases the descriptor, as close(2) does on Linux.
  if (Fails(FileStep::Close)) {
    int saved = errno;
    FileOps::Close(fd);
    errno = saved;
    return -1;
  }
  return FileOps::Close(fd);
}

int FaultInjectingFileOps::Rename(const char* from, const char* to) {
  return Fails(FileStep::Rename) ? -1 : FileOps::Rename(from, to);
}

int FaultInjectingFileOps::FsyncDirectory(const char* directory) {
  return Fails(FileStep::FsyncDirectory) ? -1 : FileOps::FsyncDirectory(directory);
}

FileOps& CurrentFileOps() { return g_ops ? *g_ops : RealOps(); }

// The object is borrowed and must outlive the scope. Nested scopes must end in reverse order,
// since each puts back the pointer it found.
ScopedFileOps::ScopedFileOps(FileOps* ops) : previous_(g_ops) { g_ops = ops; }
ScopedFileOps::~ScopedFileOps() { g_ops = previous_; }

}  // namespace airtime
