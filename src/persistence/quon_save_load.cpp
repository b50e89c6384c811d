#include "persistence/quon_save_load.h"

#include <memory>
#include <optional>

#include "persistence/record_file.h"
#include "persistence/save_data_json.h"
#include "platform/core/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/path.h"

namespace airtime {
namespace {

const RecordFile& File() {
  static const RecordFile file(Quon_SaveLoad::kFileName, "Save");
  return file;
}

SaveData& Live() {
  // Callers create the record first (start-up initialisation); a default one keeps a slip harmless.
  if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
  return *SaveData::Instance;
}

std::string DigestOfProgress() { return Quon_SaveLoad::HashGenerator(Quon_SaveLoad::SaveObjectJSON()); }

void ResetToNewGame() {
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::DeleteProgress();
  Quon_SaveLoad::SaveProgress();
  Log::Warning("Save file modification detected, Resetting your progress !");
}

// Why the text cannot be taken as a save record, or nothing when it was read over the live record.
std::optional<std::string> ReadOverLive(const std::string& text) {
  std::string error;
  if (!ReadSaveDataOver(Live(), text, error)) return "does not hold a save record (" + error + ")";
  return std::nullopt;
}

}  // namespace

std::string Quon_SaveLoad::GetSavePath() { return PathJoin(DataDirectory::Path(), kFileName); }

SaveData Quon_SaveLoad::SaveObjectCreator() {
  const SaveData& live = Live();
  return SaveData(live.Level, live.Coins, live.Players, live.MegaRampLevel);
}

std::string Quon_SaveLoad::SaveObjectJSON() { return SaveDataToJson(SaveObjectCreator()); }

std::string Quon_SaveLoad::HashGenerator(const std::string& saveContent) { return RecordFile::Digest(saveContent); }

namespace {

// The live record with its digest brought up to date, as the file's text.
std::string SealedProgress() {
  SaveData& live = Live();
  live.hashOfSaveData = DigestOfProgress();
  return SaveDataToJson(live);
}

}  // namespace

void Quon_SaveLoad::SaveProgress() { File().Write(SealedProgress()); }

void Quon_SaveLoad::WriteInBackground(bool on) { RecordFile::WriteInBackground(on); }

void Quon_SaveLoad::WaitForPendingSave() { RecordFile::WaitForPendingWrites(); }

void Quon_SaveLoad::LoadProgress() {
  std::string path = GetSavePath();
  switch (File().Load(ReadOverLive)) {
    case RecordLoad::Missing:
      // Written before it is called a success: a data directory that cannot be written says so.
      if (File().WriteNow(SealedProgress()))
        Log::Info("New Game Creation Successful --> " + path);
      else
        Log::Error("New game could not be saved to " + path +
                   "; the game plays on and tries again at the next save, but progress is not kept until then");
      return;
    case RecordLoad::Unreadable:
      // Not a modification: the file (already kept aside, or held) could not be read at all.
      SaveData::Instance = std::make_shared<SaveData>();
      SaveProgress();
      Log::Warning("Save file could not be read, a new game is started --> " + path);
      return;
    case RecordLoad::Damaged:
      ResetToNewGame();
      break;
    case RecordLoad::Read:
      if (DigestOfProgress() != Live().hashOfSaveData) ResetToNewGame();
      break;
  }
  Log::Info("Game Load Successful --> " + path);
}

void Quon_SaveLoad::DeleteProgress() { File().Delete(); }

}  // namespace airtime
