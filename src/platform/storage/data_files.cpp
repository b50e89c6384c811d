/*
 * Gives access to files by name inside the data directory. Each operation first sends the name
 * through Resolve, which refuses an unsafe one and joins the rest to the current directory; the
 * path-based functions then do the work. A refused name comes back as an ordinary failure: no
 * file, no text or false.
 */
#include "platform/storage/data_files.h"

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/path.h"

namespace airtime {
namespace {

// Shows a NUL as the two characters \0, so it stays visible in the log.
std::string Printable(std::string_view name) {
  std::string out;
  for (char c : name) out += (c == '\0') ? std::string("\\0") : std::string(1, c);
  return out;
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> DataFiles::Resolve(std::string_view name) {
  std::string reason = UnsafeNameReason(name);
  if (!reason.empty()) {
    Log::Error("Refused data file name \"" + Printable(name) + "\": it " + reason +
               "; use a name relative to the data directory");
    return std::nullopt;
  }
  return PathJoin(DataDirectory::Path(), name);
}

bool DataFiles::Exists(std::string_view name) {
  auto path = Resolve(name);
  return path && FileExists(*path);
}

std::optional<std::string> DataFiles::ReadAllText(std::string_view name) {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  return ReadWholeFile(*path);
}

bool DataFiles::WriteAllText(std::string_view name, std::string_view text) {
  auto path = Resolve(name);
  // The parent of the resolved file is created, not just the data directory, because
  // WriteFileAtomic puts its temporary file there.
  if (!path || !MakeDirectories(ParentOf(*path))) return false;
  return WriteFileAtomic(*path, text);
}

bool DataFiles::Delete(std::string_view name) {
  auto path = Resolve(name);
  return path && RemoveFile(*path);
}

}  // namespace airtime
