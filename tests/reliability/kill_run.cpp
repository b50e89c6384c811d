/*
 * Starts the planned program with its output on a pipe, collects text until the plan's condition
 * holds, sleeps for the delay, then sends SIGKILL and drains what is left. The parent closes its
 * own write end right after the spawn, because a read reports end of file only once no writer
 * remains.
 */
#include "tests/reliability/kill_run.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

extern char** environ;

namespace airtime::testing {

KilledRun RunAndKill(const KillPlan& plan) {
  KilledRun run;
  int out[2];
  if (::pipe(out) != 0) {
    ADD_FAILURE() << "no pipe";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  if (plan.withStderr) posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  // The argument arrays point into these copies, so neither vector may change once the pointers
  // are taken.
  std::vector<std::string> args = plan.argv, variables = plan.environment;
  for (char** v = environ; *v; ++v) variables.emplace_back(*v);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& v : variables) envp.push_back(v.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << plan.argv[0];
    ::close(out[0]);
    return run;
  }
  char buffer[4096];
  while (plan.readUntil && !plan.readUntil(run.output)) {
    ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;  // it ended on its own: the kill below finds it gone
    run.output.append(buffer, static_cast<size_t>(n));
  }
  std::this_thread::sleep_for(plan.delay);
  ::kill(pid, SIGKILL);
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child that ended earlier stays a zombie until waitpid, so its pid is not reused before the
  // kill and the status still shows its own ending, leaving killed false.
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return run;
}

}  // namespace airtime::testing
