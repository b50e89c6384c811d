/*
 * Holds the state that fuzz inputs share for the life of the process: a count of log lines, a
 * scratch directory and file operations that skip syncing. SetUp connects all three to the code
 * under test, and targets then reset the count or empty the directory as they go.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/storage/data_directory.h"
#include "platform/storage/file_ops.h"

namespace airtime::fuzz {
namespace {

std::atomic<int> g_problems{0};

class CountingSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view) override {
    if (level != LogLevel::Info) ++g_problems;
  }
};

class NoSyncFileOps final : public FileOps {
 public:
  int Fsync(int) override { return 0; }
  int FsyncDirectory(const char*) override { return 0; }
};

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDirectory(), ignored);
}

}  // namespace

void EmptyScratchDirectory() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDirectory(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

const std::string& ScratchDirectory() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "airtime-fuzz-XXXXXX").string();
    // mkdtemp rewrites the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) Fail("cannot create a scratch directory");
    return pattern;
  }();
  return dir;
}

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  Log::ClearSinks();
  Log::AddSink(std::make_shared<CountingSink>());
  // Both are static to outlast this call, and ops comes first so that scope, which is given its
  // address, is destroyed before it.
  static NoSyncFileOps ops;
  static ScopedFileOps scope(&ops);
  DataDirectory::SetPath(ScratchDirectory());
  // Registered once the directory's static string exists, so at exit this runs before that string
  // is destroyed.
  std::atexit(RemoveScratch);
}

int LoggedProblems() { return g_problems; }
void ResetLogCounts() { g_problems = 0; }

void WriteRaw(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace airtime::fuzz
