#pragma once
// The engine system that owns the input state and moves it on one frame at each BeginFrame.
// A backend gives it a pump, run first in BeginFrame, that feeds the events gathered since the last
// frame (the SDL event loop, the headless input script).

#include <functional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/present/input/input_state.h"

namespace airtime {

class InputSystem final : public EngineSystem {
 public:
  using Pump = std::function<void(InputState&)>;

  // Binds its state as Input::State() for its lifetime.
  explicit InputSystem(Pump pump = {});
  ~InputSystem() override;

  const char* SystemName() const override { return "Input"; }
  void BeginFrame() override;

  // More than one pump may feed (SDL events and an input script): they run in the order added.
  void AddPump(Pump pump);
  InputState& State() { return state_; }

 private:
  std::vector<Pump> pumps_;
  InputState state_;
};

}  // namespace airtime
