/*
 * Runs the pumps in the order added to feed one InputState, then advances it; the state is Input's
 * bound one from construction.
 */
#include "platform/present/input/input_system.h"

#include "platform/present/input/input.h"

namespace airtime {

InputSystem::InputSystem(Pump pump) {
  if (pump) pumps_.push_back(std::move(pump));
  Input::Bind(&state_);
}

InputSystem::~InputSystem() {
  // Another system may have bound its own state since; that binding is left alone.
  if (&Input::State() == &state_) Input::Bind(nullptr);
}

void InputSystem::AddPump(Pump pump) {
  if (pump) pumps_.push_back(std::move(pump));
}

void InputSystem::BeginFrame() {
  for (auto& pump : pumps_) pump(state_);
  state_.BeginFrame();
}

}  // namespace airtime
