#pragma once
// Reads a whole file the game was given — a scene, a script, a save, a sound — as bytes. Only
// regular files are read: a FIFO or a device would block or never end, a directory reads as
// nothing. A size cap turns a file too large to make sense into an error instead of a long stall.

#include <cstddef>
#include <string>

namespace airtime {

enum class FileReadStatus {
  Ok,
  Missing,     // nothing at that path
  NotRegular,  // a directory, FIFO, socket or device
  TooLarge,    // larger than the cap
  Unreadable,  // it exists but cannot be opened or read (permissions, I/O error)
};

struct FileRead {
  FileReadStatus status = FileReadStatus::Missing;
  std::string text;    // the bytes, when Ok
  std::string reason;  // what went wrong, for a message: "not a regular file", "larger than 4 MB", strerror
  bool Ok() const { return status == FileReadStatus::Ok; }
};

inline constexpr size_t kMaxReadBytes = size_t{256} << 20;

FileRead ReadRegularFile(const std::string& path, size_t maxBytes = kMaxReadBytes);

}  // namespace airtime
