#pragma once
// Whole-file reading and crash-safe whole-file writing by absolute path. Game code uses the
// data-directory operations in data_files.h, which guard names; these are their backend.

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/regular_file.h"

namespace airtime {

// Writes `text` to `path` so that a crash at any moment leaves either the old or the new
// content: the bytes go to "<path>.tmp-<pid>-<n>" in the same directory, a name no other writer
// uses, created exclusively (every write and the close are checked); the file is fsynced, renamed
// over `path`, and the directory is fsynced.
// On any failure the old file is untouched, the temporary file is removed, one error naming the
// file, the step and the reason is logged, and false is returned. `durable` false skips both
// fsyncs (for scratch files whose loss after a power cut does not matter).
bool WriteFileAtomic(const std::string& path, std::string_view text, bool durable = true);

// The whole file as bytes, or nullopt when it does not exist or cannot be read (the latter logged,
// a directory, FIFO or device and a file over `maxBytes` included; see regular_file.h).
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = kMaxReadBytes);

inline constexpr std::string_view kTemporaryMarker = ".tmp-";
// True for a name WriteFileAtomic gives its temporary files ("SavedGame.json.tmp-4242-7").
bool IsTemporaryFileName(std::string_view name);
// Removes the temporary files that writes killed mid-way left in `directory` (call it while no
// write can be under way there: the data directory's lock is held). Returns how many went.
int RemoveStaleTemporaryFiles(const std::string& directory);

bool FileExists(const std::string& path);
// Removes the file; true when it is gone afterwards (also when it was never there).
bool RemoveFile(const std::string& path);
// Creates the directory and its parents (mode 0700 for new ones); true when it exists afterwards.
bool MakeDirectories(const std::string& path);

}  // namespace airtime
