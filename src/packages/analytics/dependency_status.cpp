/*
 * Maps a dependency status to its spelled-out name, with a fallback text for values outside the
 * enum.
 */
#include "packages/analytics/dependency_status.h"

namespace airtime {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDataDirectoryNotWritable:
      return "UnavailableDataDirectoryNotWritable";
  }
  return "UnavailableUnknown";
}

}  // namespace airtime
