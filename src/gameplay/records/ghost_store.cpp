/*
 * Stores run recordings as files and reads them back. A player's recording, one per family, level
 * and vehicle, goes through RecordFile, while a developer's recording is found as a resource and
 * read straight from disk. Both loads end in GhostRecording::Decode and return no value when it
 * refuses the bytes, so callers see a missing ghost and an unusable one alike.
 */
#include "gameplay/records/ghost_store.h"

#include <fstream>
#include <sstream>

#include "persistence/record_file.h"
#include "platform/core/log.h"
#include "platform/storage/resources.h"

namespace airtime::ghost_store {

std::string BestFileName(int family, int level, int vehicle) {
  return "ghost_" + std::to_string(family) + "_" + std::to_string(level) + "_" + std::to_string(vehicle) + ".bin";
}

std::optional<GhostRecording> LoadBest(int family, int level, int vehicle) {
  const RecordFile file(BestFileName(family, level, vehicle), "Ghost");
  std::optional<GhostRecording> loaded;
  // The callback returns the fault, or nullopt for accepted bytes; the recording itself leaves
  // through the captured `loaded`.
  RecordLoad got = file.Load([&](const std::string& bytes) -> std::optional<std::string> {
    std::string error;
    loaded = GhostRecording::Decode(bytes, error);
    if (!loaded) return error;
    return std::nullopt;
  });
  if (got == RecordLoad::Damaged)
    Log::Warning("Ghost of the best run could not be used; the next win records a new one");
  return got == RecordLoad::Read ? loaded : std::nullopt;
}

void SaveBest(int family, int level, int vehicle, const GhostRecording& recording) {
  RecordFile(BestFileName(family, level, vehicle), "Ghost").Write(recording.Encode());
}

std::string DeveloperResource(int family, int level) {
  return "ghosts/developer_" + std::to_string(family) + "_" + std::to_string(level);
}

std::optional<GhostRecording> LoadDeveloper(int family, int level) {
  std::string path = Resources::FindFile(DeveloperResource(family, level), {".ghost"});
  if (path.empty()) return std::nullopt;
  // Binary mode matters: newline translation on Windows would change the bytes before Decode sees
  // them.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  std::optional<GhostRecording> rec = GhostRecording::Decode(bytes.str(), error);
  if (!rec) Log::Warning("Developer ghost " + path + " " + error);
  return rec;
}

}  // namespace airtime::ghost_store
