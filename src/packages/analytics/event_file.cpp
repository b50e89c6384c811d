#include "packages/analytics/event_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace airtime {

bool AnalyticsEventFile::Open(const std::filesystem::path& directory) {
  Close();
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error && !std::filesystem::is_directory(directory)) return false;
  file_ = std::fopen((directory / kFileName).string().c_str(), "ab");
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
  bool complete = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  return std::fflush(file_) == 0 && complete;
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
