#pragma once
// The only code that talks to the analytics SDK. Placed on a scene object by the scenes: on creation
// it starts the SDK's dependency check and, when the check completes, switches collection on.

#include <string>

#include "engagement/analytics_event.h"
#include "platform/core/component.h"

namespace airtime {

class AnalyticsBridge final : public Component {
 public:
  const char* TypeName() const override { return "AnalyticsBridge"; }

  // Sets the user property `Identifier` to `value`, then logs the event `SceneName` with one string
  // parameter `Identifier` = `value`. The strings go to the SDK unchanged; works without any bridge
  // component in the scene, and before the dependency check has completed.
  static void Event(const std::string& SceneName, const std::string& Identifier, const std::string& value);
  static void Event(const AnalyticsEvent& event) { Event(event.SceneName, event.Identifier, event.value); }

 protected:
  void Awake() override;

 private:
  // Runs on the main thread: logs a failed check, then enables collection whatever the outcome.
  static void OnDependencyCheckCompleted(int status);
};

}  // namespace airtime
