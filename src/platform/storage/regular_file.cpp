#include "platform/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace airtime {
namespace {

std::string SizeText(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

FileRead Failed(FileReadStatus status, std::string reason) {
  FileRead read;
  read.status = status;
  read.reason = std::move(reason);
  return read;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
  // Non-blocking, so opening a FIFO with no writer returns at once; the type is checked on the
  // opened descriptor, so the file cannot be swapped between the check and the read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT ? Failed(FileReadStatus::Missing, "no such file")
                           : Failed(FileReadStatus::Unreadable, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    int error = errno;
    ::close(fd);
    return Failed(FileReadStatus::Unreadable, std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Failed(FileReadStatus::NotRegular, S_ISDIR(info.st_mode) ? "a directory, not a file" : "not a regular file");
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    return Failed(FileReadStatus::TooLarge, "larger than " + SizeText(maxBytes));
  }
  FileRead read;
  read.text.resize(static_cast<size_t>(info.st_size));
  size_t have = 0;
  // A file that grows while it is read is cut at the cap; one that shrinks ends early.
  for (;;) {
    if (have == read.text.size()) {
      if (read.text.size() >= maxBytes) break;
      read.text.resize(std::min(maxBytes, read.text.size() + 4096));
    }
    ssize_t n = ::read(fd, read.text.data() + have, read.text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      return Failed(FileReadStatus::Unreadable, std::strerror(error));
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  read.text.resize(have);
  read.status = FileReadStatus::Ok;
  return read;
}

}  // namespace airtime
