#pragma once
// Small tools the whole-run harnesses share: order statistics over samples, resident memory,
// the machine line printed with every report, and child runs timed from fork to exit.

#include <cstdint>
#include <string>
#include <vector>

namespace airtime::bench {

// Nearest-rank percentile (0..100) of the samples; 0 for none.
double Percentile(std::vector<double> samples, double percent);
inline double Median(const std::vector<double>& samples) { return Percentile(samples, 50); }

// Resident set now and at its peak for this process, in kilobytes (Linux /proc and getrusage).
long CurrentRssKb();
long PeakRssKb();

// Nanoseconds on CLOCK_MONOTONIC, the clock a child process and its parent share.
int64_t MonotonicNs();

// Nanoseconds of CPU time used by the calling thread: unlike the wall clock, it leaves out the
// time other processes on a loaded machine held the core.
int64_t ThreadCpuNs();

// Nanoseconds of CPU time used by the whole process, every thread counted.
int64_t ProcessCpuNs();

// "nproc 15, <CPU model>, load 10.2 / 21.0 / 20.4" for the report header.
std::string MachineLine();

struct ChildRun {
  int exitCode = -1;
  double wallMs = 0;    // fork to exit
  long maxRssKb = 0;    // the child's peak resident set
  double cpuMs = 0;     // the child's CPU time, every thread, user and system
  int64_t startNs = 0;  // MonotonicNs() just before the fork
};

// Runs argv (argv[0] is a path) with extra "NAME=value" environment entries, its standard output
// written to `outputFile` (/dev/null when empty) and its errors dropped; waits and reports.
// exitCode -1 when it could not start.
ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                  const std::string& outputFile = {});

// A fresh directory under the system temp folder, removed by RemoveTree.
std::string MakeTempDir();
void RemoveTree(const std::string& dir);

}  // namespace airtime::bench
