#pragma once
// The save file service: writes SaveData::Instance to "SavedGame.json" in the data directory with a
// digest of its progress values, and reads it back, resetting the progress when the digest does not
// match. Every change of a persistent value is followed by SaveProgress().

#include <string>

#include "persistence/save_data.h"

namespace airtime {

class Quon_SaveLoad {
 public:
  static constexpr const char* kFileName = "SavedGame.json";
  // Where an unreadable save file is kept aside before the progress is reset.
  static constexpr const char* kCorruptFileName = "SavedGame.json.corrupt";

  static std::string GetSavePath();
  // The digest copy of Instance: its progress values and its roster list, no digest, sound on.
  static SaveData SaveObjectCreator();
  static std::string SaveObjectJSON();
  // SHA-256 of the UTF-8 bytes of `saveContent` as 64 lowercase hexadecimal digits.
  static std::string HashGenerator(const std::string& saveContent);

  // Refreshes Instance's digest and rewrites the whole file atomically. A failed write is logged as
  // an error; the file on disk then still holds the previous save. With background writes on, the
  // text is made here and the write happens on the save thread: complete after WaitForPendingSave.
  static void SaveProgress();
  // Reads and verifies the file into Instance, or creates it when there is none. A file that was
  // edited, cannot be read or does not hold a save record resets the progress to a new game.
  // Waits for a pending save first, as DeleteProgress does.
  static void LoadProgress();
  static void DeleteProgress();

  // Whether SaveProgress hands the write to the save thread (the running game, so no frame waits
  // for the disk) or writes before it returns (the default). Off where there are no threads.
  static void WriteInBackground(bool on);
  // Returns once every save made so far is on disk or its failure logged; the game calls it before
  // it exits.
  static void WaitForPendingSave();
};

}  // namespace airtime
