#pragma once
// What every fuzz target shares: a quiet log that still counts warnings and errors, a scratch data
// directory for the whole run, and file operations without fsync (a power cut is not what is
// being fuzzed, and a sync per input would make runs a hundred times slower).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace airtime::fuzz {

// Installs the quiet log and the sync-free file operations once; safe to call from every input.
void SetUp();
// A directory that lives for the whole run (removed at exit).
const std::string& ScratchDirectory();
// Removes everything in it, so each input starts from an empty data directory (files kept aside
// by earlier inputs would otherwise pile up until no keep-aside name is left).
void EmptyScratchDirectory();
// Warnings and errors logged since the last ResetLogCounts().
int LoggedProblems();
void ResetLogCounts();
// Replaces the file's content with `bytes` (plain write; the fuzzer's input is the damage).
void WriteRaw(const std::string& path, std::string_view bytes);
// Stops the run with a message when an invariant of the code under test does not hold.
[[noreturn]] void Fail(const char* what);

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace airtime::fuzz
