/*
 * Sends each log line to the registered sinks, or to stderr when there are none. Log::Write holds
 * one process-wide mutex while it goes through them, so lines from several threads reach the sinks
 * one at a time, and a sink must not log from its own Write. The stderr and file sinks escape
 * control characters first, while LogCapture stores the text unchanged under a mutex of its own.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace airtime {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
};

LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}

// A line that quotes outside data (a file name, a scene value) must stay one line and must not
// drive the terminal: control characters other than tab are written as escapes.
bool IsControl(char c) {
  // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
  // characters; as unsigned they are left alone.
  auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && c != '\t') || b == 0x7F;
}

}  // namespace

std::string PrintableLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (!IsControl(c)) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      // An escape such as \x1B needs five bytes with its terminator; the unsigned cast below keeps
      // it to two hex digits.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
      out += escape;
    }
  }
  return out;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void StderrSink::Write(LogLevel level, std::string_view raw) {
  std::string printable;
  std::string_view line = raw;
  // The view may point into printable, which is therefore declared outside the condition and lives
  // until the write. Lines without control characters are not copied.
  if (std::any_of(raw.begin(), raw.end(), IsControl)) line = printable = PrintableLine(raw);
  if (level == LogLevel::Info) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  } else {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
  }
}

// Append mode keeps earlier content. If opening fails, file_ is null and Write drops its lines;
// IsOpen tells the caller.
FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel, std::string_view raw) {
  if (!file_) return;
  std::string printable;
  std::string_view line = raw;
  if (std::any_of(raw.begin(), raw.end(), IsControl)) line = printable = PrintableLine(raw);
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(line)});
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the caller can walk it while other threads log.
  return entries_;
}

// Takes no lock itself, because Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text.find(text) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.sinks.empty()) {
    StderrSink().Write(level, line);
    return;
  }
  for (auto& sink : state.sinks) sink->Write(level, line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Matches by pointer and removes every registration of the sink; an unknown one changes nothing.
  state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), sink), state.sinks.end());
}

void Log::ClearSinks() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.clear();
}

}  // namespace airtime
