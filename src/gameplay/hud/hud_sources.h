#pragma once
// What the HUD reads, found at the moment it is needed: the running level's controller (on the
// object tagged "GameController") and the vehicle the player drives. The HUD only reads them; nothing
// in the level or the vehicle knows the HUD exists.

#include <string>

namespace airtime {

class GameObject;
class Quon_GameController;
class Component;
class Text;
class VehicleController;

namespace hud {

Quon_GameController* RunningLevel(const Component& reader);
VehicleController* DrivenVehicle();
// The finish point the player must reach next, or null (no level, all reached, or none set).
GameObject* NextFinishPoint(Quon_GameController& level);
// Number of objectives of the running level.
int ObjectiveCount(Quon_GameController& level);
// Writes `text` into the label only when it changed (the label may be missing: a scene fault the
// HUD survives).
void SetText(Text* label, const std::string& text);

}  // namespace hud
}  // namespace airtime
