#pragma once
// Timed input for headless runs and tests, one action per line (see docs/input-script.md):
//
//   # comment
//   at 0.5 click Canvas/Menu/PlayButton     (an object path, or a name)
//   at 1   key down Space
//   at 1.2 key up Space
//   at 2   touch down 640 360               (optional finger id after the point: touch down 10 20 1)
//   at 2.1 touch move 700 360
//   at 2.2 touch up 700 360
//   at 3   vehicle throttle 1               (throttle, steer or brake)
//   at 9   quit
//
// Times are seconds of the engine's unscaled clock and must not go backwards.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/present/input/key.h"

namespace airtime {

class Engine;
class InputState;

struct InputAction {
  enum class Kind { Click, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, Vehicle, Quit };
  double time = 0;
  Kind kind = Kind::Quit;
  int line = 0;        // in the script, for messages
  std::string target;  // Click: object path or name; Vehicle: "throttle" / "steer" / "brake"
  Key key = Key::None;
  Vector2 point{0, 0};
  int fingerId = 0;
  float value = 0;
};

struct InputScript {
  std::string name;  // file name, for messages
  std::vector<InputAction> actions;
};

// Parses script text; on the first bad line returns false with `error` naming the line and the
// fault ("input.txt:3: unknown key 'Spaec'").
bool ParseInputScript(const std::string& text, const std::string& name, InputScript& out, std::string& error);
bool LoadInputScript(const std::string& file, InputScript& out, std::string& error);

// Plays a script into an input state as the engine's clock reaches each action's time. It is an
// InputSystem pump (so its events land in the same frame's BeginFrame); `quit` and, when asked,
// the end of the script request the engine to quit two frames later, so a click or release queued
// just before still lands. A click presses the centre of the object's screen rectangle (down in one
// frame, up in the next), so it goes through hit testing like a real finger: a warning says when
// something else is on top there, an error when the object is missing or not on a canvas.
class InputScriptPlayer {
 public:
  InputScriptPlayer(Engine& engine, InputScript script, bool quitWhenDone = false);

  // Feeds every action that is due; call as the input pump.
  void Pump(InputState& input);
  bool Done() const { return next_ >= script_.actions.size(); }

 private:
  void Run(const InputAction& action, InputState& input);
  void Click(const InputAction& action, InputState& input);
  void ScheduleQuit();

  Engine& engine_;
  InputScript script_;
  size_t next_ = 0;
  bool quitWhenDone_;
  bool quitScheduled_ = false;
  int quitCountdown_ = 0;  // frames until the scheduled quit
};

}  // namespace airtime
