/*
 * Stamps events and user properties and keeps them in one process-wide state: in memory while
 * collection is off, in the event file once it is on. The file is opened on demand, by a write or
 * by a dependency check, and checks run on threads of their own. One mutex guards the session, the
 * held records and the file, another the list of threads. Threads are joined without holding the
 * first, because a check needs it to finish.
 */
#include "packages/analytics/analytics_sdk.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "packages/analytics/event_file.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"
#include "platform/storage/data_directory.h"

namespace airtime {
namespace {

struct SdkState {
  std::mutex mutex;
  std::filesystem::path explicitDirectory;  // empty: follow the game's data directory
  std::filesystem::path openDirectory;      // where `file` was opened
  bool collectionEnabled = false;
  std::vector<AnalyticsRecord> held;
  AnalyticsEventFile file;
  std::string sessionId;
  bool warnedUnwritable = false;
  bool warnedHeldFull = false;

  // A check's thread is joined once it has finished: until then its stack stays mapped, so a long
  // session (one check per scene load) would pile them up until no thread could be started.
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex workersMutex;
  std::vector<Worker> workers;

  // Joining in the destructor body comes before the members are destroyed; a check still running
  // uses the mutex and the file.
  ~SdkState() { JoinWorkers(); }

  void JoinWorkers() {
    std::vector<Worker> running;
    {
      std::lock_guard lock(workersMutex);
      // Swapping the list out lets the joins run without workersMutex, so another thread can
      // register a check meanwhile. A check registered after the swap is not waited for here.
      running.swap(workers);
    }
    for (auto& worker : running)
      if (worker.thread.joinable()) worker.thread.join();
  }

  // Caller holds workersMutex.
  void JoinFinishedLocked() {
    std::erase_if(workers, [](Worker& worker) {
      // Unfinished threads are left in the list, so this never waits for a running check; once the
      // flag is set only the thread's own exit remains.
      if (!worker.done->load()) return false;
      worker.thread.join();
      return true;
    });
  }
};

SdkState& State() {
  static SdkState state;
  return state;
}

// Caller holds the state's mutex.
std::filesystem::path DirectoryLocked(const SdkState& state) {
  return state.explicitDirectory.empty() ? std::filesystem::path(DataDirectory::Path()) : state.explicitDirectory;
}

// Opens the file in the directory in use now (reopening after the data directory moved).
bool EnsureOpenLocked(SdkState& state) {
  std::filesystem::path directory = DirectoryLocked(state);
  // A failed Open leaves the file closed, so a later call tries again instead of remembering the
  // failure.
  if (state.file.IsOpen() && state.openDirectory == directory) return true;
  // Set before opening, so that the warning in WriteLocked names the directory that was tried.
  state.openDirectory = directory;
  return state.file.Open(directory);
}

// Draws 32 hex digits one by one, 128 random bits in all; a draw of 10 gives 'a'.
std::string NewSessionId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string id(32, '0');
  for (char& c : id) c = "0123456789abcdef"[digit(device)];
  return id;
}

std::string UtcNow() {
  auto now = std::chrono::system_clock::now();
  // strftime has no milliseconds, so they are worked out apart and padded to three digits: a
  // remainder of 45 ends the text in ".045Z".
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(millis));
  return out;
}

// Caller holds the state's mutex.
void WriteLocked(SdkState& state, const AnalyticsRecord& record) {
  if (state.sessionId.empty()) state.sessionId = NewSessionId();
  if (EnsureOpenLocked(state) && state.file.Append(state.sessionId, record)) return;
  // A failed open or append loses this record but not later ones, which try again. The warning
  // appears once until Initialize rearms it.
  if (!state.warnedUnwritable) {
    state.warnedUnwritable = true;
    Log::Warning("Analytics events cannot be written to " +
                 (state.openDirectory / AnalyticsEventFile::kFileName).string() + "; they are dropped");
  }
}

void Record(AnalyticsRecord record) {
  SdkState& state = State();
  // Stamped on entry, so a held record keeps the time of the call and not that of the later write.
  record.time = UtcNow();
  std::lock_guard lock(state.mutex);
  if (state.collectionEnabled) {
    WriteLocked(state, record);
    return;
  }
  // The oldest records win: with 10000 held, the next one is dropped and the list stays as it is.
  if (state.held.size() >= AnalyticsSdk::kMaxHeldRecords) {
    if (!state.warnedHeldFull) {
      state.warnedHeldFull = true;
      Log::Warning("Analytics collection is still off; further events are dropped");
    }
    return;
  }
  state.held.push_back(std::move(record));
}

}  // namespace

void AnalyticsSdk::Initialize(const std::filesystem::path& dataDirectory) {
  SdkState& state = State();
  // Must come before the lock: a check waiting for the state's mutex could never finish if this
  // thread held it while joining.
  state.JoinWorkers();
  std::lock_guard lock(state.mutex);
  state.file.Close();
  state.explicitDirectory = dataDirectory;
  state.collectionEnabled = false;
  state.held.clear();
  state.sessionId = NewSessionId();
  state.warnedUnwritable = false;
  state.warnedHeldFull = false;
}

void AnalyticsSdk::Shutdown() {
  SdkState& state = State();
  state.JoinWorkers();
  std::lock_guard lock(state.mutex);
  state.file.Close();
  state.held.clear();
  // The session id and the directory are kept, so enabling collection after a shutdown reopens the
  // file under the same session.
  state.collectionEnabled = false;
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(DependencyCallback onComplete) {
  SdkState& state = State();
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto check = [&state, done, onComplete = std::move(onComplete)] {
    DependencyStatus status;
    {
      std::lock_guard lock(state.mutex);
      status =
          EnsureOpenLocked(state) ? DependencyStatus::Available : DependencyStatus::UnavailableDataDirectoryNotWritable;
    }
    if (onComplete) onComplete(status);
    // Set after the callback, so that JoinFinishedLocked, which joins while holding workersMutex,
    // never waits for a callback.
    done->store(true);
  };
  if constexpr (!kThreadsAvailable) {
    check();  // no threads: the answer comes before the call returns
    return;
  }
  std::thread worker(std::move(check));
  std::lock_guard lock(state.workersMutex);
  state.JoinFinishedLocked();
  state.workers.push_back({std::move(worker), std::move(done)});
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
  SdkState& state = State();
  std::lock_guard lock(state.mutex);
  state.collectionEnabled = enabled;
  if (!enabled) return;
  // Written under the same lock that switched collection on, so no new event can get ahead of the
  // held ones. The list is cleared even if writes fail.
  for (const AnalyticsRecord& record : state.held) WriteLocked(state, record);
  state.held.clear();
}

bool AnalyticsSdk::AnalyticsCollectionEnabled() {
  SdkState& state = State();
  std::lock_guard lock(state.mutex);
  return state.collectionEnabled;
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  AnalyticsRecord record;
  record.kind = "user_property";
  record.name = name;
  record.parameterValue = value;
  Record(std::move(record));
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName,
                            const std::string& parameterValue) {
  AnalyticsRecord record;
  record.kind = "event";
  record.name = name;
  record.parameterName = parameterName;
  record.parameterValue = parameterValue;
  Record(std::move(record));
}

std::string AnalyticsSdk::SessionId() {
  SdkState& state = State();
  std::lock_guard lock(state.mutex);
  // Creating the id on demand fixes it, so records written later carry the id returned here.
  if (state.sessionId.empty()) state.sessionId = NewSessionId();
  return state.sessionId;
}

std::filesystem::path AnalyticsSdk::EventFilePath() {
  SdkState& state = State();
  std::lock_guard lock(state.mutex);
  return DirectoryLocked(state) / AnalyticsEventFile::kFileName;
}

size_t AnalyticsSdk::HeldCount() {
  SdkState& state = State();
  std::lock_guard lock(state.mutex);
  return state.held.size();
}

void AnalyticsSdk::WaitForDependencyChecks() { State().JoinWorkers(); }

}  // namespace airtime
