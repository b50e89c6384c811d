/*
 * Makes an owned string of each line through PrintableLine first, because the console calls read
 * to a terminating null, which a string_view does not promise.
 */
#include "platform/present/web/web_console_sink.h"

#include <emscripten/console.h>

#include <string>

namespace airtime {

void WebConsoleSink::Write(LogLevel level, std::string_view line) {
  const std::string text = PrintableLine(line);
  switch (level) {
    case LogLevel::Info:
      emscripten_console_log(text.c_str());
      break;
    case LogLevel::Warning:
      emscripten_console_warn(text.c_str());
      break;
    case LogLevel::Error:
      emscripten_console_error(text.c_str());
      break;
  }
}

}  // namespace airtime
