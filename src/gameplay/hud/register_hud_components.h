#pragma once

namespace airtime {

class ComponentRegistry;

// The level's HUD: speedometer, level status, finish marker, countdown, call-outs, focus pause.
void RegisterHudComponents(ComponentRegistry& registry);

}  // namespace airtime
