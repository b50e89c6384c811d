#pragma once
// The start-up initialisation shared by every scene controller (splash, menus, level selection,
// vehicle selection, level controller): whichever starts first in the process runs it.

namespace airtime {

// Makes a new default save record the live one, loads and verifies the save file into it (or
// creates the file), and marks GameManager as initialised.
void InitializeGame();

// Runs InitializeGame unless it has already run in this process. True when it ran now.
bool InitializeGameIfNeeded();

}  // namespace airtime
