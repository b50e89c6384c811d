/*
 * Reads the calling thread's core mask, finds the workers by their names under /proc/self/task,
 * then sets each one's mask from its number. The checks that can refuse all come before the first
 * mask is set, so a refusal leaves the threads as they were.
 */
#include "platform/present/render/gl/raster_threads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>
#endif

namespace airtime::gl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

// The worker number in a thread name such as "llvmpipe-3", or -1 for any other thread.
int WorkerNumber(const std::string& name, const std::string& prefix) {
  // A bare prefix without digits is refused here; otherwise the loop would be skipped and it would
  // pass for worker 0.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  int number = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

}  // namespace

int SpreadRasterThreads(const std::string& prefix, int mostCores) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  std::vector<int> cores;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &allowed)) cores.push_back(c);
  if (static_cast<int>(cores.size()) > mostCores) return 0;

  std::vector<std::pair<pid_t, int>> workers;  // thread id, worker number
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    std::getline(comm, name);
    int number = WorkerNumber(name, prefix);
    if (number >= 0) workers.emplace_back(static_cast<pid_t>(std::stol(entry.path().filename().string())), number);
  }
  int count = 0;
  // Taken from the highest number, not from the threads found: workers 0 and 2 alone give 3.
  for (const auto& w : workers) count = std::max(count, w.second + 1);
  if (count < 2 || count > static_cast<int>(cores.size())) return 0;

  int moved = 0;
  for (const auto& [thread, number] : workers) {
    cpu_set_t share;
    CPU_ZERO(&share);
    // Steps through positions in the list, not core ids: with cores 2, 3, 5, 7 and two workers,
    // worker 0 gets 2 and 5, worker 1 gets 3 and 7.
    for (size_t i = static_cast<size_t>(number); i < cores.size(); i += static_cast<size_t>(count))
      CPU_SET(cores[i], &share);
    moved += sched_setaffinity(thread, sizeof share, &share) == 0;
  }
  return moved;
}

#else

int SpreadRasterThreads(const std::string&, int) { return 0; }

#endif

}  // namespace airtime::gl
