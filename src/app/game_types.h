#pragma once
// Everything scene files can name: the component types of every library and the loaders of the
// asset types their fields refer to. Each library offers one explicit registration function; this is
// the one place that calls them all.

#include <string>

#include "platform/scene/component_registry.h"

namespace airtime {

void RegisterGameTypes(ComponentRegistry& registry, const std::string& assetRoot);

}  // namespace airtime
