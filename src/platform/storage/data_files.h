#pragma once
// Files in the persistent data directory, by name relative to it. Names are guarded (see
// IsSafeRelativeName): nothing from a scene or a save file can reach outside the directory; a
// refused name is logged as an error and the operation fails. The directory is created on demand.

#include <optional>
#include <string>
#include <string_view>

namespace airtime {

class DataFiles {
 public:
  static bool Exists(std::string_view name);
  // The whole file as UTF-8 text; nullopt when it is missing, unreadable or the name is refused.
  static std::optional<std::string> ReadAllText(std::string_view name);
  // Atomic: afterwards the file holds either its old content or all of `text` (see WriteFileAtomic).
  static bool WriteAllText(std::string_view name, std::string_view text);
  // True when the file is gone afterwards.
  static bool Delete(std::string_view name);
  // The absolute path for a guarded name, or nullopt (logged) when the name is refused.
  static std::optional<std::string> Resolve(std::string_view name);
};

}  // namespace airtime
