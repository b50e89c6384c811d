// SaveProgress runs on the main thread after a win or a purchase, so it must fit well inside a frame.
// In the running game the write itself is on the save thread (BM_SaveProgressOnTheFrame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "persistence/quon_save_load.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/file_ops.h"

namespace airtime {
namespace {

// Every call real except the two fsyncs: the cost of the work itself, without the disk's flush.
class NoSyncFileOps final : public FileOps {
 public:
  int Fsync(int) override { return 0; }
  int FsyncDirectory(const char*) override { return 0; }
};

// A data directory of its own holding a save record with a roster of ten vehicles.
class SaveScratch {
 public:
  SaveScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "airtime-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    DataDirectory::SetPath(dir_);
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Level = 12;
    SaveData::Instance->Coins = 48250;
    for (int i = 0; i < 10; ++i) SaveData::Instance->Players.push_back({"Vehicle_" + std::to_string(i), i > 3});
    Quon_SaveLoad::SaveProgress();
  }
  ~SaveScratch() {
    SaveData::Instance.reset();
    DataDirectory::SetPath("");
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_;
};

// Each save timed on its own: a flush to disk has a long tail, so the median and the 99th
// percentile (median_us, p99_us) say more than the mean.
void TimeSaves(benchmark::State& state) {
  std::vector<double> us;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Quon_SaveLoad::SaveProgress();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["max_us"] = us.back();
}

void BM_SaveProgress(benchmark::State& state) {
  SaveScratch scratch;
  TimeSaves(state);
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

void BM_SaveProgressWithoutFsync(benchmark::State& state) {
  SaveScratch scratch;
  NoSyncFileOps ops;
  ScopedFileOps scoped(&ops);
  TimeSaves(state);
}
BENCHMARK(BM_SaveProgressWithoutFsync)->Unit(benchmark::kMicrosecond);

// As the running game saves: the record made on the caller's thread, the write on the save thread.
// Timed is the caller's part, what a frame carries; the write is waited for outside the timing so
// each save finds the save thread idle, as the game's few saves per scene do.
void BM_SaveProgressOnTheFrame(benchmark::State& state) {
  SaveScratch scratch;
  Quon_SaveLoad::WriteInBackground(true);
  std::vector<double> us;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Quon_SaveLoad::SaveProgress();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    Quon_SaveLoad::WaitForPendingSave();
    state.ResumeTiming();
  }
  Quon_SaveLoad::WriteInBackground(false);
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["max_us"] = us.back();
}
BENCHMARK(BM_SaveProgressOnTheFrame)->Unit(benchmark::kMicrosecond);

// The load line is logged on every call; a silent sink keeps the terminal out of the figure.
class Silent final : public LogSink {
 public:
  void Write(LogLevel, std::string_view) override {}
};

void BM_LoadProgress(benchmark::State& state) {
  SaveScratch scratch;
  auto silent = std::make_shared<Silent>();
  Log::AddSink(silent);
  for (auto _ : state) {
    SaveData::Instance = std::make_shared<SaveData>();
    Quon_SaveLoad::LoadProgress();
  }
  Log::RemoveSink(silent);
  if (SaveData::Instance->Players.size() != 10) state.SkipWithError("the load reset the progress");
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace airtime

BENCHMARK_MAIN();
