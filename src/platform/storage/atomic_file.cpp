/*
 * Replaces, reads and removes whole files by path. A write builds the new content under a
 * temporary name beside the target and renames it over the target once complete, so a reader finds
 * one whole version or the other. Its steps from open to rename go through the current FileOps,
 * and a failure after the open, up to and including the rename, ends in one cleanup path. Files
 * left by interrupted writes are recognised by the shape of their names and swept up separately.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/storage/file_ops.h"
#include "platform/storage/regular_file.h"

namespace airtime {
namespace {

// "save.json" gives "." and "/save.json" gives "/"; cutting at the slash in the second case would
// leave an empty name.
std::string ParentDirectory(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool Fail(const std::string& path, FileStep step, int error) {
  Log::Error("Cannot save " + path + ": " + FileStepName(step) + " failed: " + std::strerror(error));
  return false;
}

bool WriteAll(FileOps& ops, int fd, std::string_view text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    // One call may take fewer bytes than asked, so the rest is offered again from where it
    // stopped. An interrupted call is repeated.
    ssize_t n = ops.Write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero return sets no errno; without this the caller would log a stale reason.
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view text, bool durable) {
  FileOps& ops = CurrentFileOps();
  // A temporary name of this write's own, created exclusively: whatever another process or an
  // earlier crash left under any name cannot make the write fail or be overwritten by it.
  static std::atomic<uint64_t> serial{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = path + std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    fd = ops.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    // Only a name already taken earns another try, with the next serial number; any other error
    // ends the loop with errno intact for the message.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(path, FileStep::Open, errno);

  // The error arrives by value, so errno is read before Close and unlink can change it. The flag
  // is false once Close has been called, as the descriptor must not be closed twice.
  auto abandon = [&](FileStep step, int error, bool open) {
    if (open) ops.Close(fd);
    ::unlink(temp.c_str());
    return Fail(path, step, error);
  };
  if (!WriteAll(ops, fd, text)) return abandon(FileStep::Write, errno, true);
  // Synced before the rename, or a power cut could leave the final name on content that never
  // reached the disk.
  if (durable && ops.Fsync(fd) != 0) return abandon(FileStep::Fsync, errno, true);
  if (ops.Close(fd) != 0) return abandon(FileStep::Close, errno, false);
  if (ops.Rename(temp.c_str(), path.c_str()) != 0) return abandon(FileStep::Rename, errno, false);
  // The new content is in place; without this the rename could be lost on power failure, so
  // report it, though the file itself already reads back whole.
  if (durable && ops.FsyncDirectory(ParentDirectory(path).c_str()) != 0)
    return Fail(path, FileStep::FsyncDirectory, errno);
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  FileRead read = ReadRegularFile(path, maxBytes);
  if (read.Ok()) return std::move(read.text);
  if (read.status != FileReadStatus::Missing) Log::Error("Cannot read " + path + ": " + read.reason);
  return std::nullopt;
}

bool IsTemporaryFileName(std::string_view name) {
  size_t at = name.rfind(kTemporaryMarker);
  if (at == std::string_view::npos || at == 0) return false;
  std::string_view tail = name.substr(at + kTemporaryMarker.size());
  // For "SavedGame.json.tmp-4242-7" the tail is "4242-7" and both halves are digits. A tail of
  // "4242" has no dash, and "1-2-3" fails on its second half, "2-3".
  size_t dash = tail.find('-');
  auto digits = [](std::string_view d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

int RemoveStaleTemporaryFiles(const std::string& directory) {
  int removed = 0;
  std::error_code ec;
  // A directory that cannot be opened sets ec, so the loop is skipped and the count is 0.
  for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    // Only files and links under our own temporary names; a directory is never taken for one.
    auto status = it->symlink_status(ec);
    if (ec || !(std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))) continue;
    if (IsTemporaryFileName(it->path().filename().string()) && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  Log::Error("Cannot delete " + path + ": " + std::strerror(errno));
  return false;
}

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  // An existing directory returns here, so its permissions are left as they are.
  if (std::filesystem::is_directory(path, ec)) return true;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    Log::Error("Cannot create directory " + path + ": " + ec.message());
    return false;
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  return true;
}

}  // namespace airtime
