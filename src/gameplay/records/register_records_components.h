#pragma once

namespace airtime {

class ComponentRegistry;

// The records' components used outside the level (the level selection's medal strips).
void RegisterRecordsComponents(ComponentRegistry& registry);

}  // namespace airtime
