#pragma once
// Moves a player's file that cannot be used (damaged, unreadable, not a plain file) out of the way
// under a name nothing else holds, so it is never overwritten or deleted: "<path><suffix>", or
// "<path><suffix>-2", "-3"... when that name is taken (by an older kept file, a directory, a link).

#include <optional>
#include <string>
#include <string_view>

namespace airtime {

struct KeptAside {
  std::optional<std::string> path;  // where the file is now, when it was moved
  std::string reason;               // why it could not be moved, otherwise
};

KeptAside KeepAside(const std::string& path, std::string_view suffix);

// A value from a file quoted in a message: at most `limit` bytes of it, and its length when cut,
// so one log line cannot hold megabytes of hostile data.
std::string QuoteForMessage(std::string_view text, size_t limit = 80);

}  // namespace airtime
