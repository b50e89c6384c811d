#pragma once
// Outcome of the analytics store's dependency check. 0 means the store can record events;
// every other value names what is missing.

namespace airtime {

enum class DependencyStatus {
  Available = 0,                 // the data directory is writable; events reach the file
  UnavailableNoDataDirectory = 1,  // the store was never told where the data directory is
  UnavailableDataDirectoryNotWritable = 2,  // the directory cannot be created or the event file not opened
};

// The member's name as written above, for log lines ("UnavailableDataDirectoryNotWritable").
const char* DependencyStatusName(DependencyStatus status);

}  // namespace airtime
