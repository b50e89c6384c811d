#pragma once
// For the small programs that write in a loop until a test kills them: progress lines that a kill
// cannot half-print, and a log sink that turns any warning into a failure the parent sees.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"

namespace airtime::testing {

// "what value\n" in one write(2), so a line is either printed whole or not at all.
inline void PrintLine(const char* what, long value) {
  char line[64];
  int n = std::snprintf(line, sizeof line, "%s %ld\n", what, value);
  if (::write(STDOUT_FILENO, line, static_cast<size_t>(n)) != n) std::_Exit(3);
}

// Any log line above info (an error, a reset warning) ends the program with status 2.
class FailOnWarning final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    if (level == LogLevel::Info) return;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::_Exit(2);
  }
};

}  // namespace airtime::testing
