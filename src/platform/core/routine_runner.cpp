/*
 * Runs each routine up to its next wait and decides in every later pass which waits are due. A
 * global pass number, raised by BeginFrame and by both passes, is stamped on each suspension so
 * that fresh waits can be told from older ones. RunOnce is the one place that resumes a routine;
 * it notes the new wait in waits_, which lets a pass with nothing due return early. While depth_
 * is above zero, stopped entries stay in the list with a null handle, and Compact removes them
 * afterwards.
 */
#include "platform/core/routine_runner.h"

#include <algorithm>

#include "platform/core/component.h"

namespace airtime {
namespace {
// Passes are numbered so a routine suspended during a pass is never resumed by that same pass.
int64_t gPass = 1;
// Tolerance for clocks summed from float frame steps.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

int64_t RoutineRunner::CurrentPass() { return gPass; }

RoutineRunner::~RoutineRunner() { StopEverything(); }

void RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  // An empty routine, for example one that was moved from, is ignored.
  if (!handle) return;
  entries_.push_back({Ref<Component>(&owner), &owner, handle});
  RunOnce(entries_.size() - 1);
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.ownerKey != &owner || !e.handle) continue;
    if (e.handle == running_) {
      // A routine cannot destroy its own frame while it runs; it is finished when it suspends.
      stopRunning_ = true;
      continue;
    }
    // A suspended routine can be destroyed on the spot. The entry is only nulled, because erasing
    // it here would shift the indexes that an outer pass or RunOnce still uses.
    e.handle.destroy();
    e.handle = nullptr;
  }
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopEverything() {
  for (Entry& e : entries_)
    if (e.handle && e.handle != running_) e.handle.destroy();
  entries_.clear();
}

void RoutineRunner::RunOnce(size_t index) {
  Routine::Handle handle = entries_[index].handle;
  // The owner no longer exists, so the routine is dropped without being resumed.
  if (!entries_[index].owner) {
    handle.destroy();
    entries_[index].handle = nullptr;
    return;
  }
  // Resumes can nest: when routine A starts routine B, running_ goes from A to B and back to A.
  // The stop flag is saved the same way, so stopping B does not stop A.
  Routine::Handle outer = std::exchange(running_, handle);
  bool outerStop = std::exchange(stopRunning_, false);
  ++depth_;
  handle.resume();
  --depth_;
  bool stop = std::exchange(stopRunning_, outerStop);
  running_ = outer;
  // entries_ may have grown while the routine ran, so the entry is found again by index.
  if (handle.done() || stop) {
    handle.destroy();
    if (entries_[index].handle == handle) entries_[index].handle = nullptr;
    return;
  }
  Note(handle.promise().wait);
}

void RoutineRunner::Note(const RoutineWait& w) {
  switch (w.kind) {
    case WaitKind::NextFrame:
    case WaitKind::Operation:
      waits_.everyFrame = true;
      break;
    case WaitKind::GameSeconds:
      // Just the earliest end is kept. With waits ending at 5 and 8 the frame pass can be skipped
      // until 5, and the scan made then notes 8 again.
      waits_.gameUntil = std::min(waits_.gameUntil, w.until);
      break;
    case WaitKind::RealSeconds:
      waits_.realUntil = std::min(waits_.realUntil, w.until);
      break;
    case WaitKind::EndOfFrame:
      waits_.endOfFrame = true;
      break;
    case WaitKind::None:
      break;
  }
}

// With pass 10 at frame start, waits begun in Update carry 10, the frame pass is 11 and the
// end-of-frame pass 12. The next frame starts at 13, and only then are all of these older than
// frameStartPass_.
void RoutineRunner::BeginFrame() { frameStartPass_ = ++gPass; }

void RoutineRunner::ResumeFramePass(double gameTime, double realTime) {
  ++gPass;
  // Without timed waits the limits are infinity, so the comparisons hold. A limit left by a
  // stopped routine costs no more than one needless scan, which rebuilds the summary.
  if (!waits_.everyFrame && gameTime + kTimeEpsilon < waits_.gameUntil && realTime + kTimeEpsilon < waits_.realUntil)
    return;
  const bool endOfFrame = waits_.endOfFrame;  // this pass resumes no end-of-frame wait
  waits_ = {};
  waits_.endOfFrame = endOfFrame;
  ++depth_;
  // The size is read again on each turn because a resumed routine may start others. Those are
  // appended, visited in this same loop and found too fresh to resume.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Routine::Handle handle = entries_[i].handle;
    if (!handle) continue;
    const RoutineWait& w = handle.promise().wait;
    // Only waits begun before this frame started are looked at, so NextFrame really means next frame.
    if (w.suspendedInPass >= frameStartPass_) {
      Note(w);
      continue;
    }
    bool due = false;
    switch (w.kind) {
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::GameSeconds:
        due = gameTime + kTimeEpsilon >= w.until;
        break;
      case WaitKind::RealSeconds:
        due = realTime + kTimeEpsilon >= w.until;
        break;
      case WaitKind::Operation:
        // A wait on a null operation counts as done, so the routine does not hang.
        due = !w.operation || w.operation->IsDone();
        break;
      case WaitKind::EndOfFrame:
      case WaitKind::None:
        break;
    }
    if (due)
      RunOnce(i);
    else
      Note(w);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineRunner::ResumeEndOfFramePass() {
  int64_t pass = ++gPass;
  if (!waits_.endOfFrame) return;
  waits_.endOfFrame = false;
  ++depth_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Routine::Handle handle = entries_[i].handle;
    if (!handle) continue;
    const RoutineWait& w = handle.promise().wait;
    if (w.kind != WaitKind::EndOfFrame) continue;
    // A routine that waits for the end of the frame again inside this pass carries this pass
    // number, so it stays suspended until the next one instead of looping here.
    if (w.suspendedInPass < pass)
      RunOnce(i);
    else
      waits_.endOfFrame = true;
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle; }));
}

}  // namespace airtime
