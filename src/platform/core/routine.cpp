/*
 * Fills in the wait record that a suspended routine leaves in its promise. Timed waits store an
 * absolute end time when constructed, and await_suspend copies the record into the promise and
 * stamps it with the current pass number.
 */
#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/routine_runner.h"
#include "platform/core/time.h"

namespace airtime {

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; if a library does, the routine ends and the game carries on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
}

void RoutineAwaiter::await_suspend(Routine::Handle handle) noexcept {
  RoutineWait& w = handle.promise().wait;
  w = wait;
  w.suspendedInPass = RoutineRunner::CurrentPass();
}

WaitForSeconds::WaitForSeconds(double seconds) {
  wait.kind = WaitKind::GameSeconds;
  // The wait counts from construction: built at game time 10 with 2.5 seconds, it ends at 12.5.
  wait.until = Time::GameTime() + seconds;
}

WaitForSecondsRealtime::WaitForSecondsRealtime(double seconds) {
  wait.kind = WaitKind::RealSeconds;
  wait.until = Time::RealTime() + seconds;
}

}  // namespace airtime
