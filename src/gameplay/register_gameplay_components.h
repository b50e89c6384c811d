#pragma once

namespace airtime {

class ComponentRegistry;

// The gameplay components that scene files may name.
void RegisterGameplayComponents(ComponentRegistry& registry);

}  // namespace airtime
