#pragma once

namespace airtime {

class ComponentRegistry;

// The components of game state and boot that scene files may name.
void RegisterStateComponents(ComponentRegistry& registry);

}  // namespace airtime
