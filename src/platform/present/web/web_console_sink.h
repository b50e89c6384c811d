#pragma once
// The game's log in a web page: each line to the browser's console at its own level (info to
// console.log, warnings to console.warn, errors to console.error), so the console's filters work.

#include "platform/core/log.h"

namespace airtime {

class WebConsoleSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

}  // namespace airtime
