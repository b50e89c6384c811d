#pragma once
// Outcome of the analytics store's dependency check. 0 means the store can record events;
// every other value names what is missing.

namespace airtime {

enum class DependencyStatus {
  Available = 0,                            // the data directory is writable; events reach the file
  UnavailableDataDirectoryNotWritable = 1,  // the directory cannot be created or the event file opened
};

// The member's name as written above, for log lines ("UnavailableDataDirectoryNotWritable").
const char* DependencyStatusName(DependencyStatus status);

}  // namespace airtime
