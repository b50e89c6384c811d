#pragma once
// The analytics store's JSON Lines file: one record per line, appended and flushed per line so a
// crash loses at most the record being written.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace airtime {

// One line of the file. Strings are escaped by the JSON writer, so no value can start a line of its own.
struct AnalyticsRecord {
  std::string sessionId;       // filled when read back; the writer takes the session separately
  std::string time;            // UTC wall clock, ISO 8601 with milliseconds
  std::string kind;            // "event" or "user_property"
  std::string name;            // event name, or the user property's name
  std::string parameterName;   // events only
  std::string parameterValue;  // the event parameter's value, or the user property's value
};

class AnalyticsEventFile {
 public:
  static constexpr const char* kFileName = "analytics_events.jsonl";

  AnalyticsEventFile() = default;
  ~AnalyticsEventFile() { Close(); }
  AnalyticsEventFile(const AnalyticsEventFile&) = delete;
  AnalyticsEventFile& operator=(const AnalyticsEventFile&) = delete;

  // Creates the directory if needed and opens the file for appending; false when either fails or the
  // file is not a regular file (a symlink, FIFO, device or directory).
  bool Open(const std::filesystem::path& directory);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();
  // False when the line could not be written completely.
  bool Append(const std::string& sessionId, const AnalyticsRecord& record);

 private:
  std::FILE* file_ = nullptr;
  bool needsNewline_ = false;  // the file ends inside a line
};

// The line written for a record, without the newline.
std::string FormatAnalyticsLine(const std::string& sessionId, const AnalyticsRecord& record);

// Reads a file written by AnalyticsEventFile back, for checks of a run and tools. A line that is not
// a record is skipped and counted in `badLines`; a missing file reads as empty.
std::vector<AnalyticsRecord> ReadAnalyticsFile(const std::filesystem::path& file, int* badLines = nullptr);

}  // namespace airtime
