#include "platform/storage/keep_aside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/file_ops.h"

namespace airtime {
namespace {

// Enough names for every fault a player could meet; past them the file stays where it is.
constexpr int kMaxKeptNames = 100;

bool Taken(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

KeptAside KeepAside(const std::string& path, std::string_view suffix) {
  KeptAside result;
  const std::string base = path + std::string(suffix);
  for (int n = 1; n <= kMaxKeptNames; ++n) {
    std::string to = n == 1 ? base : base + "-" + std::to_string(n);
    // The data directory is locked by this game, so nothing claims the name between the check and
    // the rename.
    if (Taken(to)) continue;
    if (CurrentFileOps().Rename(path.c_str(), to.c_str()) == 0) {
      result.path = std::move(to);
      return result;
    }
    result.reason = std::strerror(errno);
    return result;
  }
  result.reason = "every name from " + base + " to " + base + "-" + std::to_string(kMaxKeptNames) + " is taken";
  return result;
}

std::string QuoteForMessage(std::string_view text, size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // Cut on a character boundary so the message stays valid UTF-8.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace airtime
