#pragma once
// Writes an analytics-shaped triple to the engine's log only; nothing reaches the analytics SDK.
// The coin store reports through it.

#include <memory>
#include <string>

#include "engagement/analytics_event.h"

namespace airtime {

class LogEvents {
 public:
  // The shared instance, made on first use and kept for the whole process.
  static LogEvents& Instance();

  // One info line: SceneName + "=====" + Identifier + "======" + value.
  void Event(const std::string& SceneName, const std::string& Identifier, const std::string& value);
  void Event(const AnalyticsEvent& event) { Event(event.SceneName, event.Identifier, event.value); }

 private:
  static std::unique_ptr<LogEvents> instance;
};

}  // namespace airtime
