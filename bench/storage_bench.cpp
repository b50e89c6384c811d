// Cost of a crash-safe save: the atomic write with and without its two fsyncs, for a save-sized
// record and a larger one, in a directory under the system temp dir (set TMPDIR to measure a disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data/json.h"
#include "platform/data/sha256.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/preferences.h"

namespace {

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "airtime-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_AtomicWrite(benchmark::State& state) {
  const std::string dir = MakeTempDir();
  const std::string path = dir + "/SavedGame.json";
  const std::string text(static_cast<size_t>(state.range(0)), 'x');
  const bool durable = state.range(1) != 0;
  for (auto _ : state)
    if (!airtime::WriteFileAtomic(path, text, durable)) state.SkipWithError("write failed");
  state.SetBytesProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AtomicWrite)
    ->ArgNames({"bytes", "fsync"})
    ->Args({1024, 1})
    ->Args({1024, 0})
    ->Args({65536, 1})
    ->Args({65536, 0})
    ->Unit(benchmark::kMicrosecond);

// What a preference change costs the frame that makes it: the call alone, with the write on the
// write thread (as the game runs) or done in the call (tests, tools, the web page). Each change
// alternates the value, so every call writes.
void BM_PreferenceChangeOnTheFrame(benchmark::State& state) {
  const std::string dir = MakeTempDir();
  const bool background = state.range(0) != 0;
  airtime::DataDirectory::SetPath(dir);
  airtime::Preferences::Reload();
  airtime::Preferences::WriteInBackground(background);
  int value = 0;
  for (auto _ : state) airtime::Preferences::SetInt("LoadingAdSkip", ++value);
  airtime::Preferences::WriteInBackground(false);  // waits for the last write, outside the timing
  airtime::DataDirectory::SetPath("");
  airtime::Preferences::Reload();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceChangeOnTheFrame)->ArgNames({"thread"})->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Sha256SaveRecord(benchmark::State& state) {
  const std::string text(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(airtime::Sha256Hex(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha256SaveRecord)->Arg(1024)->Unit(benchmark::kMicrosecond);

// A file with N keys (a damaged or hostile preferences or save file) must load in time linear in N.
void BM_ParseJsonObjectKeys(benchmark::State& state) {
  std::string text = "{";
  for (int64_t i = 0; i < state.range(0); ++i) text += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  text.back() = '}';
  for (auto _ : state) benchmark::DoNotOptimize(airtime::ParseJson(text).value.size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseJsonObjectKeys)->RangeMultiplier(4)->Range(1024, 262144)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
