#pragma once
// The engine log. Game code writes its lines exactly as they should be read: no prefix, no timestamp.
// Sinks decide where lines go; all entry points are thread-safe because SDK callbacks log from their threads.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace airtime {

// `line` as one line that cannot drive a terminal: control characters other than tab become escapes
// ("\n", "\x1B"). Every sink applies it; code printing outside data straight to a stream uses it too.
std::string PrintableLine(std::string_view line);

enum class LogLevel {
  Info,     // normal progress the game reports ("Game Load Successful --> ...")
  Warning,  // something odd that the game handled ("Game loose being called multiple times !")
  Error,    // a configuration or data fault; the game carried on with a safe value
};

const char* LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Writes each line to stderr; warnings and errors are marked so a terminal reader can spot them.
class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view raw) override;
};

// Appends each line to a file, flushed per line so a crash keeps what was logged. Control
// characters inside a line (a newline quoted from outside data) are written as escapes (\n, \xHH),
// so one logged line is always one line of the file; the same holds for StderrSink.
class FileSink final : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool IsOpen() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view raw) override;

 private:
  std::FILE* file_ = nullptr;
};

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Keeps every line in memory so tests can assert on the exact text.
class LogCapture final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
  std::vector<LogEntry> Entries() const;
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

class Log {
 public:
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // With no sinks at all, lines go to stderr so nothing is silently lost.
  static void ClearSinks();
};

// Adds a capture sink for the lifetime of a test scope.
class ScopedLogCapture {
 public:
  ScopedLogCapture() : capture_(std::make_shared<LogCapture>()) { Log::AddSink(capture_); }
  ~ScopedLogCapture() { Log::RemoveSink(capture_); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  LogCapture& operator*() { return *capture_; }
  LogCapture* operator->() { return capture_.get(); }

 private:
  std::shared_ptr<LogCapture> capture_;
};

}  // namespace airtime
