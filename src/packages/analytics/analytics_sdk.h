#pragma once
// Our local analytics store, reached through the four operations the game uses: a dependency check,
// switching collection on, user properties and events with one string parameter. Everything goes to
// a JSON Lines file in the data directory (see event_file.h). Process-wide and thread-safe: the
// dependency check completes on a worker thread, events come from the main thread.
//
// Until collection is enabled, events and user properties are held in memory in call order; enabling
// writes them out and later calls are written at once.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "packages/analytics/dependency_status.h"

namespace airtime {

class AnalyticsSdk {
 public:
  using DependencyCallback = std::function<void(DependencyStatus)>;

  // Records held before collection is switched on beyond this many are dropped (with one warning).
  static constexpr size_t kMaxHeldRecords = 10000;

  // Starts a session that writes under `dataDirectory` (empty: the game's data directory, followed
  // when it changes): a new session id, collection off, nothing held. Without any call the store
  // runs one session in the game's data directory. Waits for the previous session's checks first.
  static void Initialize(const std::filesystem::path& dataDirectory = {});
  // Waits for running dependency checks and closes the file; held records are discarded.
  static void Shutdown();

  // Probes the data directory on a worker thread and calls `onComplete` there with the outcome.
  // Must not be called from inside an `onComplete`.
  static void CheckAndFixDependenciesAsync(DependencyCallback onComplete);
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool AnalyticsCollectionEnabled();
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);

  static std::string SessionId();
  static std::filesystem::path EventFilePath();
  static size_t HeldCount();
  // Blocks until every dependency check started so far has run its completion.
  static void WaitForDependencyChecks();
};

}  // namespace airtime
