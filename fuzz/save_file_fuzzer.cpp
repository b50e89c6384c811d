// Any bytes as "SavedGame.json", read the way a start of the game reads it. Besides no crash:
// a record that was read writes back to text that reads back the same; a refused text leaves the
// record untouched; and after any load the file on disk is a good save that loads without a reset.

#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "persistence/save_data_json.h"
#include "platform/storage/path.h"

using namespace airtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUp();
  fuzz::EmptyScratchDirectory();
  const std::string text(fuzz::AsText(data, size));

  SaveData record;
  std::string error;
  if (ReadSaveDataOver(record, text, error)) {
    const std::string written = SaveDataToJson(record);
    SaveData again;
    if (!ReadSaveDataOver(again, written, error) || SaveDataToJson(again) != written)
      fuzz::Fail("a record read from a file does not read back the same");
  } else {
    if (error.empty()) fuzz::Fail("a refused save text gave no reason");
    if (SaveDataToJson(record) != SaveDataToJson(SaveData())) fuzz::Fail("a refused save text changed the record");
  }

  fuzz::WriteRaw(Quon_SaveLoad::GetSavePath(), text);
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  fuzz::ResetLogCounts();
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  if (fuzz::LoggedProblems() != 0) fuzz::Fail("the file left behind by a load is not a good save");
  SaveData::Instance.reset();
  return 0;
}
