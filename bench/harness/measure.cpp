/*
 * Takes readings from the Linux kernel (clocks, resident memory, CPU and load) and turns sample
 * lists into percentiles. The child runner does the most: it prepares the argument and environment
 * arrays, stamps the start, forks and execs, then blocks until the child ends and fills one result
 * from its exit status and resource usage. No state is kept between calls.
 */
#include "bench/harness/measure.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace airtime::bench {

double Percentile(std::vector<double> samples, double percent) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Ranks count from 1: five samples at 50 percent give ceil(2.5) = 3, index 2, the middle one.
  // Zero percent gives rank 0, which the clamp lifts to 1, the smallest sample.
  size_t rank = static_cast<size_t>(std::ceil(percent / 100.0 * samples.size()));
  return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

long CurrentRssKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  // The kernel counts statm in pages, so with 4096-byte pages 2500 resident pages become 10000 KB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t ProcessCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::string MachineLine() {
  std::string model = "unknown CPU";
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);)
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  char text[256];
  std::snprintf(text, sizeof text, "nproc %u, %s, load average %.1f / %.1f / %.1f", std::thread::hardware_concurrency(),
                model.c_str(), load[0], load[1], load[2]);
  return text;
}

ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::string& outputFile) {
  // Everything the child needs is built before the clock starts.
  std::vector<char*> args;
  // These pointers borrow the strings' storage, so argv and env must stay unchanged until the
  // exec.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  const char* output = outputFile.empty() ? "/dev/null" : outputFile.c_str();
  ChildRun run;
  run.startNs = MonotonicNs();
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = open("/dev/null", O_WRONLY);
    dup2(out, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execve(args[0], args.data(), envp.data());
    // Reached only if execve fails. _exit skips the parent's exit handlers and its copied stdio
    // buffers, which would otherwise be flushed twice.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reaps this pid and returns its own usage, where RUSAGE_CHILDREN would mix in earlier
  // runs.
  wait4(pid, &status, 0, &usage);
  run.wallMs = (MonotonicNs() - run.startNs) / 1e6;
  run.maxRssKb = usage.ru_maxrss;
  run.cpuMs =
      (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  // A child killed by signal 9 reports 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "airtime-bench-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void RemoveTree(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace airtime::bench
