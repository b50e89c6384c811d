/*
 * Joins the three parts of an event into one info line of the log, through a single object that is
 * made when first asked for.
 */
#include "engagement/log_events.h"

#include "platform/core/log.h"

namespace airtime {

std::unique_ptr<LogEvents> LogEvents::instance;

LogEvents& LogEvents::Instance() {
  if (!instance) instance = std::make_unique<LogEvents>();
  return *instance;
}

void LogEvents::Event(const std::string& SceneName, const std::string& Identifier, const std::string& value) {
  Log::Info(SceneName + "=====" + Identifier + "======" + value);
}

}  // namespace airtime
