#pragma once

namespace airtime {

class ComponentRegistry;

// The menu controllers, the coin store and the display stand pieces that scene files may name.
void RegisterFrontendComponents(ComponentRegistry& registry);

}  // namespace airtime
