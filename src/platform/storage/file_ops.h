#pragma once
// The system calls an atomic write is made of, behind one seam so tests (and the fault tests of
// the save file) can make any step fail. Every call returns what POSIX returns and sets errno.

#include <sys/types.h>

#include <cstddef>
#include <memory>

namespace airtime {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int Open(const char* path, int flags, int mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  // Opens the directory, fsyncs it and closes it, so a rename inside it is durable.
  virtual int FsyncDirectory(const char* directory);
};

// The steps of an atomic write, in the order they happen.
enum class FileStep {
  Open,            // creating the temporary file
  Write,           // writing the bytes (a short write counts as a failure)
  Fsync,           // flushing the temporary file to disk
  Close,           // closing it (a deferred write error can show up here)
  Rename,          // replacing the target by the temporary file
  FsyncDirectory,  // making the rename durable
};
const char* FileStepName(FileStep step);

// Real calls, except that one chosen step fails with a chosen errno. `FailWriteAfter` models a
// full disk: the first `bytes` bytes are written, then every write fails with ENOSPC.
class FaultInjectingFileOps : public FileOps {
 public:
  void FailAt(FileStep step, int error);
  void FailWriteAfter(size_t bytes, int error);
  void Clear();
  int FailuresInjected() const { return injected_; }

  int Open(const char* path, int flags, int mode) override;
  ssize_t Write(int fd, const void* data, size_t size) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int FsyncDirectory(const char* directory) override;

 private:
  bool Fails(FileStep step);

  bool armed_ = false;
  FileStep step_ = FileStep::Open;
  int error_ = 0;
  bool limitWrites_ = false;
  size_t writeBudget_ = 0;
  int injected_ = 0;
};

// The file operations in use; the real ones unless a test installed others.
FileOps& CurrentFileOps();
// Installs `ops` for the scope's lifetime (null: the real calls). Not thread-safe: tests only.
class ScopedFileOps {
 public:
  explicit ScopedFileOps(FileOps* ops);
  ~ScopedFileOps();
  ScopedFileOps(const ScopedFileOps&) = delete;
  ScopedFileOps& operator=(const ScopedFileOps&) = delete;

 private:
  FileOps* previous_;
};

}  // namespace airtime
