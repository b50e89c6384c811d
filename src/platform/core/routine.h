#pragma once
// Resumable routines as C++20 coroutines. A routine is started on a component and written as
//   Routine Quon_SplashScreen::StartGame() { co_await WaitForSeconds(WaitTime); ... }
// When each kind of wait resumes within a frame (see Engine::RunFrame):
//   NextFrame{}               - after Update of the next frame
//   WaitForSeconds(s)         - after Update of the first frame whose game time has passed the end
//   WaitForSecondsRealtime(s) - after Update of the first frame whose real time has passed the end
//   WaitUntilDone(operation)  - after Update of the first frame in which the operation is done
//   WaitForEndOfFrame{}       - after the frame is rendered, before the next frame begins
// No wait ever resumes in the same pass that suspended it, so a zero-length wait still yields a frame.

#include <coroutine>
#include <memory>
#include <utility>

#include "platform/core/async_operation.h"

namespace airtime {

enum class WaitKind {
  None,  // not suspended (just created, or finished)
  NextFrame,
  GameSeconds,
  RealSeconds,
  Operation,
  EndOfFrame,
};

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  AsyncOperationPtr operation;
  int64_t suspendedInPass = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Marks the wait on the suspending routine's promise; the engine's routine runner resumes it.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame : RoutineAwaiter {
  NextFrame() { wait.kind = WaitKind::NextFrame; }
};
struct WaitForEndOfFrame : RoutineAwaiter {
  WaitForEndOfFrame() { wait.kind = WaitKind::EndOfFrame; }
};
struct WaitForSeconds : RoutineAwaiter {
  explicit WaitForSeconds(double seconds);
};
struct WaitForSecondsRealtime : RoutineAwaiter {
  explicit WaitForSecondsRealtime(double seconds);
};
struct WaitUntilDone : RoutineAwaiter {
  explicit WaitUntilDone(AsyncOperationPtr operation) {
    wait.kind = WaitKind::Operation;
    wait.operation = std::move(operation);
  }
};

}  // namespace airtime
