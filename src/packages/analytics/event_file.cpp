#include "packages/analytics/event_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace airtime {
namespace {

bool EndsWithNewline(int fd, off_t size) {
  char last = '\n';
  return size <= 0 || ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

}  // namespace

bool AnalyticsEventFile::Open(const std::filesystem::path& directory) {
  Close();
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error && !std::filesystem::is_directory(directory)) return false;
  // Only a regular file of our own: a symlink is refused (as the saves refuse them), and a FIFO or
  // device is opened without blocking and then refused, so the worker never hangs in its open.
  const std::string path = (directory / kFileName).string();
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  // The last run may have stopped inside a line (a full disk, a kill): start on a fresh one. (Read
  // access is for that one byte.)
  needsNewline_ = !EndsWithNewline(fd, info.st_size);
  file_ = ::fdopen(fd, "ab");
  if (!file_) ::close(fd);
  return file_ != nullptr;
}

void AnalyticsEventFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::string FormatAnalyticsLine(const std::string& sessionId, const AnalyticsRecord& record) {
  nlohmann::ordered_json line;
  line["time"] = record.time;
  line["session_id"] = sessionId;
  line["kind"] = record.kind;
  line["name"] = record.name;
  if (record.kind == "event") line["parameter_name"] = record.parameterName;
  line["parameter_value"] = record.parameterValue;
  // Invalid UTF-8 from the caller is replaced rather than thrown: a bad string never costs the event.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsEventFile::Append(const std::string& sessionId, const AnalyticsRecord& record) {
  if (!file_) return false;
  std::string text = FormatAnalyticsLine(sessionId, record);
  text.push_back('\n');
  if (needsNewline_) text.insert(text.begin(), '\n');
  bool complete = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  complete = std::fflush(file_) == 0 && complete;
  // A line cut short leaves the file mid-line; the next record must not be glued to it.
  needsNewline_ = !complete;
  if (!complete) std::clearerr(file_);
  return complete;
}

std::vector<AnalyticsRecord> ReadAnalyticsFile(const std::filesystem::path& file, int* badLines) {
  std::vector<AnalyticsRecord> records;
  int bad = 0;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) {
      ++bad;
      continue;
    }
    AnalyticsRecord record;
    record.sessionId = json.value("session_id", "");
    record.time = json.value("time", "");
    record.kind = json.value("kind", "");
    record.name = json.value("name", "");
    record.parameterName = json.value("parameter_name", "");
    record.parameterValue = json.value("parameter_value", "");
    records.push_back(std::move(record));
  }
  if (badLines) *badLines = bad;
  return records;
}

}  // namespace airtime
