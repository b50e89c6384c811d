#include "persistence/record_file.h"

#include <mutex>
#include <set>

#include "platform/core/log.h"
#include "platform/data/sha256.h"
#include "platform/storage/background_writer.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_files.h"
#include "platform/storage/keep_aside.h"
#include "platform/storage/path.h"
#include "platform/storage/regular_file.h"

namespace airtime {
namespace {

constexpr const char* kVersionMember = "FormatVersion";
constexpr const char* kDigestMember = "Digest";
// A save or inventory of a few hundred bytes; a file far larger is not one the game wrote.
constexpr size_t kMaxRecordBytes = size_t{16} << 20;

bool g_background = false;

// The save thread, shared by every record file so they reach the disk in the order written.
BackgroundWriter& Writer() {
  static BackgroundWriter writer;
  return writer;
}

// Record files whose last write failed or that are held, by path.
std::mutex g_unsavedMutex;
std::set<std::string> g_unsaved;

void MarkSaved(const std::string& fileName, bool saved) {
  const std::string path = PathJoin(DataDirectory::Path(), fileName);
  std::lock_guard<std::mutex> lock(g_unsavedMutex);
  if (saved)
    g_unsaved.erase(path);
  else
    g_unsaved.insert(path);
}

// The write itself, on whichever thread: the storage layer logs a failure, and the previous file
// then stays as it was.
bool WriteRecord(const std::string& fileName, const std::string& text) {
  bool saved = DataFiles::WriteAllText(fileName, text);
  MarkSaved(fileName, saved);
  return saved;
}

Json Sealed(int version, const Json& members, const std::string& digest) {
  Json j = Json::object();
  j[kVersionMember] = version;
  for (const auto& [name, value] : members.items()) j[name] = value;
  j[kDigestMember] = digest;
  return j;
}

}  // namespace

RecordFile::RecordFile(std::string fileName, std::string label)
    : fileName_(std::move(fileName)), label_(std::move(label)) {}

std::string RecordFile::Path() const { return PathJoin(DataDirectory::Path(), fileName_); }

bool RecordFile::Exists() const {
  WaitForPendingWrites();
  return DataFiles::Exists(fileName_);
}

RecordLoad RecordFile::Load(const std::function<std::optional<std::string>(const std::string& text)>& readOver) const {
  WaitForPendingWrites();
  held_ = false;
  MarkSaved(fileName_, true);
  std::optional<std::string> path = DataFiles::Resolve(fileName_);
  if (!path) return RecordLoad::Missing;
  FileRead read = ReadRegularFile(*path, kMaxRecordBytes);
  if (read.status == FileReadStatus::Missing) return RecordLoad::Missing;
  if (!read.Ok()) {
    KeepAside("cannot be read (" + read.reason + ")");
    return RecordLoad::Unreadable;
  }
  std::optional<std::string> fault = readOver(read.text);
  if (!fault) return RecordLoad::Read;
  KeepAside(*fault);
  return RecordLoad::Damaged;
}

// A person can still recover what was in a file the game could not use: it is moved, never
// replaced or deleted.
void RecordFile::KeepAside(const std::string& fault) const {
  const std::string from = Path();
  const std::string what = label_ + " file " + from + " " + QuoteForMessage(fault, 300);
  KeptAside kept = airtime::KeepAside(from, AsideName().substr(fileName_.size()));
  if (kept.path) {
    Log::Error(what + "; kept aside as " + *kept.path);
    return;
  }
  held_ = true;
  MarkSaved(fileName_, false);
  Log::Error(what + "; could not keep it aside (" + kept.reason +
             "), so it is left as it is and this run does not write it: progress is kept in memory only");
}

void RecordFile::Write(std::string text) const {
  if (held_) return;  // said once, at the load
  if (g_background) {
    Writer().Submit(fileName_, [name = fileName_, text = std::move(text)] { WriteRecord(name, text); });
    return;
  }
  WriteRecord(fileName_, text);
}

bool RecordFile::WriteNow(const std::string& text) const {
  WaitForPendingWrites();
  return !held_ && WriteRecord(fileName_, text);
}

std::vector<std::string> RecordFile::Unsaved() {
  WaitForPendingWrites();
  std::lock_guard<std::mutex> lock(g_unsavedMutex);
  return {g_unsaved.begin(), g_unsaved.end()};
}

void RecordFile::Delete() const {
  WaitForPendingWrites();
  if (held_) return;  // the only copy of what the player had
  if (DataFiles::Exists(fileName_)) DataFiles::Delete(fileName_);
}

std::string RecordFile::Digest(std::string_view text) { return Sha256Hex(text); }

void RecordFile::WriteInBackground(bool on) {
#ifdef __EMSCRIPTEN__
  on = false;  // the web build has no threads: its records are written before Write returns
#endif
  if (!on) WaitForPendingWrites();
  g_background = on;
}

void RecordFile::WaitForPendingWrites() { Writer().Wait(); }

std::string SealRecord(int version, const Json& members) {
  return WriteJson(Sealed(version, members, RecordFile::Digest(WriteJson(Sealed(version, members, "")))));
}

OpenedRecord OpenSealedRecord(std::string_view text, std::string_view sourceName, int newestVersion) {
  OpenedRecord out;
  JsonParseResult parsed = ParseJson(text, sourceName);
  if (!parsed.Ok()) {
    out.fault = "is not JSON (" + parsed.error + ")";
    return out;
  }
  const Json& j = parsed.value;
  if (!j.is_object()) {
    out.fault = "does not hold a JSON object";
    return out;
  }
  auto version = j.find(kVersionMember);
  auto digest = j.find(kDigestMember);
  if (version == j.end() || !version->is_number_integer() || digest == j.end() || !digest->is_string()) {
    out.fault = std::string("has no \"") + kVersionMember + "\" number or no \"" + kDigestMember + "\" text";
    return out;
  }
  out.version = version->get<int>();
  if (out.version < 1 || out.version > newestVersion) {
    out.fault =
        "has format version " + std::to_string(out.version) + ", this game reads 1 to " + std::to_string(newestVersion);
    return out;
  }
  Json members = Json::object();
  for (const auto& [name, value] : j.items())
    if (name != kVersionMember && name != kDigestMember) members[name] = value;
  if (RecordFile::Digest(WriteJson(Sealed(out.version, members, ""))) != digest->get<std::string>()) {
    out.fault = "was changed outside the game (its digest does not match)";
    return out;
  }
  out.members = std::move(members);
  return out;
}

}  // namespace airtime
