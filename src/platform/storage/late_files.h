#pragma once
// Files that are still on their way. The web page starts before its music and the developers'
// ghosts have downloaded (the first start is quicker) and writes each one in when it arrives; a
// loader that finds such a file missing waits for it instead of reporting it missing. Nothing is
// expected on the desktop, where every file is there from the start; in the page the list is the
// page's own (browser/late-files.txt).

#include <string>

namespace airtime {

class LateFiles {
 public:
  // `path` (a file path as the loaders spell it) will appear while the game runs.
  static void Expect(const std::string& path);
  // True while `path` is expected and not there yet; false once it has arrived or was never expected.
  static bool Pending(const std::string& path);
  static void Clear();  // expects nothing (tests)
};

}  // namespace airtime
