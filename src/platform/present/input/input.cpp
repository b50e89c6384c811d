/*
 * Keeps the non-owning pointer behind the static input queries; binding null returns them to the
 * fallback.
 */
#include "platform/present/input/input.h"

namespace airtime {
namespace {

InputState* bound = nullptr;

}  // namespace

InputState& Input::State() {
  static InputState fallback;
  return bound ? *bound : fallback;
}

void Input::Bind(InputState* state) { bound = state; }

}  // namespace airtime
