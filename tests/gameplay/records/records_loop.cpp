// Writes the records or a ghost in a loop until it is killed, the way a win writes them.
//
//   records_loop records DIR   records.json: level 1's tries + 1 per write, through LevelRecords
//   records_loop ghost   DIR   a ghost whose length grows by one sample per write, through ghost_store
//
// It first loads what is there and prints "start V", then "saved V" after each write is on disk.
// Any warning or error (a damaged file) ends it with status 2 and the line on stderr.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "gameplay/records/ghost_store.h"
#include "gameplay/records/level_records.h"
#include "persistence/record_file.h"
#include "platform/core/log.h"
#include "platform/storage/data_directory.h"
#include "tests/gameplay/records/ghost_sample_run.h"
#include "tests/support/kill_loop.h"

namespace {

using airtime::testing::FailOnWarning;
using airtime::testing::PrintLine;

[[noreturn]] void RecordsLoop() {
  using airtime::LevelRecords;
  LevelRecords& records = LevelRecords::Current();
  long tries = records.Get(1, 1).tries;
  PrintLine("start", tries);
  for (;;) {
    records.NoteTry(1, 1);
    airtime::RecordFile::WaitForPendingWrites();
    PrintLine("saved", ++tries);
  }
}

[[noreturn]] void GhostLoop() {
  namespace store = airtime::ghost_store;
  std::optional<airtime::GhostRecording> loaded = store::LoadBest(1, 1, 0);
  long samples = loaded ? static_cast<long>(loaded->SampleCount()) : 0;
  PrintLine("start", samples);
  for (;;) {
    store::SaveBest(1, 1, 0, airtime::testing::SampleRun(static_cast<size_t>(++samples)));
    airtime::RecordFile::WaitForPendingWrites();
    PrintLine("saved", samples);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "records") != 0 && std::strcmp(argv[1], "ghost") != 0)) {
    std::fprintf(stderr, "usage: records_loop records|ghost DIR\n");
    return 1;
  }
  airtime::Log::AddSink(std::make_shared<FailOnWarning>());
  airtime::DataDirectory::SetPath(argv[2]);
  // As in the running game: writes on the save thread.
  airtime::RecordFile::WriteInBackground(true);
  if (std::strcmp(argv[1], "records") == 0) RecordsLoop();
  GhostLoop();
}
