#pragma once
// The loading screen shared by the two selection scenes: a count of loading runs kept in the
// preferences under "LoadingAdSkip" (never reset, counted by both scenes together) and the
// progress bar of the background scene load.

#include "platform/core/async_operation.h"

namespace airtime {

class Image;

inline constexpr const char* kLoadingAdSkipKey = "LoadingAdSkip";

// Logs "the number " + the stored count, stores the count plus 1 and returns that new value.
int CountLoadingRun();

// Fills `bar` with the load's progress; from 0.9 on, where a load only waits for its switch, the
// bar shows full. Nothing happens without a bar or a load.
void ShowLoadProgress(Image* bar, const AsyncOperationPtr& load);

}  // namespace airtime
