#pragma once
// Runs a program, reads what it prints until the caller has seen enough, waits a moment more and
// kills it with SIGKILL: the crash tests' way to end a run anywhere but at a clean exit.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace airtime::testing {

struct KilledRun {
  std::string output;   // everything read from its stdout (and stderr, when asked) until it ended
  bool killed = false;  // ended by our SIGKILL, not by a fault it found itself or a clean exit
};

struct KillPlan {
  std::vector<std::string> argv;         // program first
  std::vector<std::string> environment;  // "NAME=value" added in front of ours
  bool withStderr = false;               // read its stderr with its stdout
  // Reading stops once this is true of what was read (or the program ends); none: at once.
  std::function<bool(const std::string&)> readUntil;
  std::chrono::microseconds delay{0};  // from then to the kill
};

KilledRun RunAndKill(const KillPlan& plan);

}  // namespace airtime::testing
