#include "engagement/analytics_bridge.h"

#include "packages/analytics/analytics_sdk.h"
#include "platform/core/dispatcher.h"
#include "platform/core/log.h"

namespace airtime {

void AnalyticsBridge::Awake() {
  // The completion arrives on the SDK's worker thread; the game's log and the SDK calls that follow
  // are made on the main thread, after the next frame's dispatcher drain.
  AnalyticsSdk::CheckAndFixDependenciesAsync([](DependencyStatus status) {
    MainThread::Post([status] { OnDependencyCheckCompleted(static_cast<int>(status)); });
  });
}

void AnalyticsBridge::OnDependencyCheckCompleted(int status) {
  if (status != 0) {
    Log::Error(std::string("Could not resolve all analytics dependencies: ") +
               DependencyStatusName(static_cast<DependencyStatus>(status)));
  }
  AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
}

void AnalyticsBridge::Event(const std::string& SceneName, const std::string& Identifier, const std::string& value) {
  AnalyticsSdk::SetUserProperty(Identifier, value);
  AnalyticsSdk::LogEvent(SceneName, Identifier, value);
}

}  // namespace airtime
