#include "persistence/quon_save_load.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "persistence/save_data_json.h"
#include "platform/core/log.h"
#include "platform/data/sha256.h"
#include "platform/storage/background_writer.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_files.h"
#include "platform/storage/file_ops.h"
#include "platform/storage/path.h"

namespace airtime {
namespace {

bool g_background = false;

// The save thread: saves happen inside frames (a win, a purchase), their disk writes here.
BackgroundWriter& Writer() {
  static BackgroundWriter writer;
  return writer;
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

// Moves a save file that cannot be used out of the way before the reset deletes it, so a person can
// still recover what was in it. An older file kept aside is replaced.
void KeepAside(const std::string& fault) {
  std::optional<std::string> from = DataFiles::Resolve(Quon_SaveLoad::kFileName);
  std::optional<std::string> to = DataFiles::Resolve(Quon_SaveLoad::kCorruptFileName);
  if (!from || !to) return;
  if (CurrentFileOps().Rename(from->c_str(), to->c_str()) == 0)
    Log::Error("Save file " + *from + " " + fault + "; kept aside as " + *to);
  else
    Log::Error("Save file " + *from + " " + fault + "; could not keep it aside as " + *to + ": " +
               std::strerror(errno));
}

// Why the file's text cannot be taken as a save record, or nothing when it was read over `record`.
std::optional<std::string> ReadFileOver(SaveData& record) {
  std::optional<std::string> text = DataFiles::ReadAllText(Quon_SaveLoad::kFileName);
  if (!text) return "cannot be read";
  std::string error;
  if (!ReadSaveDataOver(record, *text, error)) return "does not hold a save record (" + error + ")";
  return std::nullopt;
}

}  // namespace

std::string Quon_SaveLoad::GetSavePath() { return PathJoin(DataDirectory::Path(), kFileName); }

SaveData Quon_SaveLoad::SaveObjectCreator() {
  const SaveData& live = Live();
  return SaveData(live.Level, live.Coins, live.Players, live.MegaRampLevel);
}

std::string Quon_SaveLoad::SaveObjectJSON() { return SaveDataToJson(SaveObjectCreator()); }

std::string Quon_SaveLoad::HashGenerator(const std::string& saveContent) { return Sha256Hex(saveContent); }

void Quon_SaveLoad::SaveProgress() {
  SaveData& live = Live();
  live.hashOfSaveData = DigestOfProgress();
  std::string text = SaveDataToJson(live);
  if (g_background) {
    // The storage layer logs a failed write; the previous file then stays as it was.
    Writer().Submit([text = std::move(text)] { DataFiles::WriteAllText(kFileName, text); });
    return;
  }
  // The storage layer logs a failed write; the previous file then stays as it was.
  DataFiles::WriteAllText(kFileName, text);
}

void Quon_SaveLoad::WriteInBackground(bool on) {
#ifdef __EMSCRIPTEN__
  on = false;  // the web build has no threads: its saves are written before SaveProgress returns
#endif
  if (!on) WaitForPendingSave();
  g_background = on;
}

void Quon_SaveLoad::WaitForPendingSave() { Writer().Wait(); }

void Quon_SaveLoad::LoadProgress() {
  WaitForPendingSave();
  std::string path = GetSavePath();
  if (!DataFiles::Exists(kFileName)) {
    Log::Info("New Game Creation Successful --> " + path);
    SaveProgress();
    return;
  }
  if (std::optional<std::string> fault = ReadFileOver(Live())) {
    KeepAside(*fault);
    ResetToNewGame();
  } else if (DigestOfProgress() != Live().hashOfSaveData) {
    ResetToNewGame();
  }
  Log::Info("Game Load Successful --> " + path);
}

void Quon_SaveLoad::DeleteProgress() {
  WaitForPendingSave();
  if (DataFiles::Exists(kFileName)) DataFiles::Delete(kFileName);
}

}  // namespace airtime
