#pragma once
// Builds the engine with its front end and the game's scenes, and runs it.

#include "app/command_line.h"

namespace airtime {

int RunGame(const CommandLine& options);

}  // namespace airtime
