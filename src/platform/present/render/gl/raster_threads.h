#pragma once
// Mesa's software renderer (llvmpipe) draws on worker threads named "llvmpipe-N". When the game's
// thread wakes them all and then waits for the picture, Linux tends to queue two of them on one core
// and leave another idle for milliseconds (on two cores: a third of the frames 25-35 ms instead of
// 15). Each worker kept on its own share of the process's cores cannot pile up like that, and the
// drawing still balances: every worker takes the next free tile. Only on a few cores, though: every
// worker meets the others at the end of each drawing, so on a many-core machine one held to a core
// that another program keeps busy stalls the frame (13 cores with builds running: p99 18 -> 44 ms),
// and there the scheduler has idle cores to move a worker to anyway.

#include <string>

namespace airtime::gl {

constexpr int kMostSpreadCores = 4;

// Gives the threads named `prefix` followed by a number disjoint shares of the cores this thread
// may run on (worker i the i-th, (i+n)-th, ... core of n workers). Returns how many threads were
// given one; 0 when there are fewer than two workers, more workers than cores, more than
// `mostCores` cores, or no such call here.
int SpreadRasterThreads(const std::string& prefix, int mostCores = kMostSpreadCores);

}  // namespace airtime::gl
