#pragma once
// Small null-safe steps the menu controllers share. A widget reference the scene left empty is a
// configuration fault that must not stop the menu, so each step simply skips it.

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace airtime {

class Text;

void SetShown(const Ref<GameObject>& object, bool shown);
// The text on the child at `childIndex` of `object`; nullptr when either is missing.
Text* ChildText(const GameObject& object, int childIndex);
// Plays the AudioSource of the scene object named "PurchaseSound" (the menus that sell carry one):
// the sound of every purchase made. A scene without one stays silent and says so.
void PlayPurchaseSound(const GameObject& from);
// Time scale 1 and the global audio pause from the saved mute flag, as each menu sets them on entry.
void ApplySavedAudioAndTime();

}  // namespace airtime
