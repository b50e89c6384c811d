#pragma once
// Owns every suspended routine and resumes them at the engine's two routine passes.

#include <limits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace airtime {

class Component;

class RoutineRunner {
 public:
  ~RoutineRunner();
  // Runs the routine at once up to its first wait, then keeps it until it finishes or is stopped.
  void Start(Component& owner, Routine routine);
  void StopAll(const Component& owner);
  void StopEverything();
  // Marks the start of a frame: waits begun from here on resume no earlier than the next frame.
  void BeginFrame();
  // After Update: resumes next-frame, game-time, real-time and operation waits that are due.
  void ResumeFramePass(double gameTime, double realTime);
  // After rendering: resumes end-of-frame waits.
  void ResumeEndOfFramePass();
  size_t Count() const;

  // The pass the next suspension belongs to; read by awaiters.
  static int64_t CurrentPass();

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerKey;
    Routine::Handle handle;
  };
  void RunOnce(size_t index);
  void Compact();
  // What the waiting routines wait for, so a pass that would resume none is skipped. Every wait
  // begins inside RunOnce, which notes it; a pass over all entries sets it again.
  void Note(const RoutineWait& wait);
  struct Waits {
    bool everyFrame = false;  // a next-frame or operation wait: the frame pass looks each frame
    bool endOfFrame = false;
    double gameUntil = std::numeric_limits<double>::infinity();
    double realUntil = std::numeric_limits<double>::infinity();
  };
  Waits waits_;

  std::vector<Entry> entries_;
  int64_t frameStartPass_ = 0;
  Routine::Handle running_;   // the routine being resumed right now
  bool stopRunning_ = false;  // it asked to stop itself; destroyed once it suspends
  int depth_ = 0;             // >0 while a pass iterates; stopped entries are compacted afterwards
};

}  // namespace airtime
