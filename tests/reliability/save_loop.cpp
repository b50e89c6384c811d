// Saves progress in a loop until it is killed, the way the game saves after every change.
//
//   save_loop save  DIR   the save file: Coins + 1 per save, through Quon_SaveLoad
//   save_loop prefs DIR   the preferences: "Counter" + 1 per change, through Preferences
//
// It first loads what is there, as a start of the game does, and prints "start V"; then, after
// each save is complete, "saved V". Lines go out with write(2) so a kill loses no printed line.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"
#include "tests/support/kill_loop.h"

namespace {

using airtime::testing::FailOnWarning;
using airtime::testing::PrintLine;

[[noreturn]] void SaveLoop() {
  using airtime::Quon_SaveLoad;
  using airtime::SaveData;
  // As the game saves: the write on the save thread, complete once WaitForPendingSave returns.
  Quon_SaveLoad::WriteInBackground(true);
  SaveData::Instance = std::make_shared<SaveData>();
  Quon_SaveLoad::LoadProgress();
  SaveData& live = *SaveData::Instance;
  PrintLine("start", live.Coins);
  if (live.Players.empty()) live.Players.push_back({"Jeep", false});
  for (;;) {
    ++live.Coins;
    Quon_SaveLoad::SaveProgress();
    Quon_SaveLoad::WaitForPendingSave();
    PrintLine("saved", live.Coins);
  }
}

[[noreturn]] void PreferencesLoop() {
  using airtime::Preferences;
  // As the game changes a preference: the write on its own thread, complete once
  // WaitForPendingWrite returns. A damaged file or a failed write is logged, and the log ends the run.
  Preferences::WriteInBackground(true);
  int value = Preferences::GetInt("Counter");
  PrintLine("start", value);
  Preferences::SetInt("IsFirsttime", 1);
  Preferences::SetInt("RateUs", 1);
  for (;;) {
    Preferences::SetInt("Counter", ++value);
    Preferences::WaitForPendingWrite();
    PrintLine("saved", value);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "save") != 0 && std::strcmp(argv[1], "prefs") != 0)) {
    std::fprintf(stderr, "usage: save_loop save|prefs DIR\n");
    return 1;
  }
  airtime::Log::AddSink(std::make_shared<FailOnWarning>());
  airtime::DataDirectory::SetPath(argv[2]);
  if (std::strcmp(argv[1], "save") == 0) SaveLoop();
  PreferencesLoop();
}
