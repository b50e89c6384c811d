#pragma once
// Whether this build can start threads. A web page built without shared memory has none, so it can be
// served from any static host; there the few thread users do their work on the calling thread.

namespace airtime {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace airtime
