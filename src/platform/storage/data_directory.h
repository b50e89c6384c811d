#pragma once
// The persistent data directory: where the save file and the preferences live.

#include <string>

namespace airtime {

class DataDirectory {
 public:
  // $XDG_DATA_HOME/airtime when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/airtime,
  // else ./airtime-data as a last resort.
  static std::string DefaultPath();
  // The directory in use: the one set by SetPath (the --data-dir option), else the default.
  static std::string Path();
  // Overrides the directory for the rest of the process; empty goes back to the default.
  static void SetPath(std::string directory);
  // Creates the directory (and its parents) if it is missing; logs and returns false on failure.
  static bool Ensure();
};

}  // namespace airtime
