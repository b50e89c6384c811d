#pragma once
// Builds the engine with its front end and the game's scenes, and runs it.

#include "app/command_line.h"

namespace airtime {

// Exit statuses: 0 a run that ended normally, 1 a failure (its reason on stderr or in the log),
// 2 a bad command line, 3 another game holds the data directory.
inline constexpr int kExitDataDirectoryBusy = 3;

int RunGame(const CommandLine& options);

}  // namespace airtime
