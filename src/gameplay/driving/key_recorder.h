#pragma once
// Turns the route driver's wishes into the keys a player has (Up, Down, Left, Right, Space) and a
// finger's clicks, presses them through the input state like a keyboard does, and writes them down
// as an input script (docs/input-script.md). The script then drives the level with no autopilot:
// this is how the committed keyboard lines are found (the --record-keys option).

#include <cstdio>
#include <string>

#include "packages/vehicle/vehicle_input.h"
#include "platform/present/input/key.h"

namespace airtime {

class VehicleController;

class KeyRecorder {
 public:
  explicit KeyRecorder(const std::string& path);
  ~KeyRecorder();
  bool Ok() const { return file_ != nullptr; }

  // Once a frame with what the driver wants; `nextFrame` is the clock of the frame that reads the keys.
  void Drive(const VehicleControls& wanted, const VehicleController& car, double nextFrame);
  void Click(const std::string& path, double nextFrame);
  void Comment(const std::string& text);

 private:
  void Set(Key key, bool down, double at);

  std::FILE* file_ = nullptr;
  bool held_[5] = {};
  double changed_[5] = {};
};

}  // namespace airtime
