#pragma once
// The data directory in a web page: a folder on the browser's IndexedDB (Emscripten's IDBFS). The
// page mounts it and loads it before the game starts (browser/shell/airtime-pre.js); this keeps it
// saved: the files live in memory, and every write, rename or delete below the folder starts a copy
// to IndexedDB once the write's call has returned, so a save survives a reload. The atomic-write and
// damaged-file rules are the ordinary ones: the copy carries exactly what the folder holds.

#include <string>

namespace airtime {

class WebStorage {
 public:
  // Keeps `directory` saved from now on. False, with a warning that progress will not outlive the
  // page, when it is not an IndexedDB folder the page mounted.
  static bool Attach(const std::string& directory);
  // Starts a copy now if anything changed (the page is being hidden or closed).
  static void SyncNow();
  // Copies to IndexedDB finished so far, and whether one is running or due.
  static int CompletedSyncs();
  static bool SyncPending();
};

}  // namespace airtime
