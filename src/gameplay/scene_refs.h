#pragma once
// Small steps on scene references that may be unset or point at destroyed objects: an empty
// reference is skipped, as the level records allow.

#include <string>

#include "gameplay/scene_elements.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/present/ui/text.h"

namespace airtime::scene_refs {

inline void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

inline void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->text = text;
}

// Shows or hides a vehicle's on-screen controls, whichever kind the slot declares.
inline void ShowControls(const Player_Attributes& player, bool shown) {
  if (player.isCanvasGroup) {
    if (CanvasGroup* group = player._PlayerControlsGroup.Get()) group->SetShown(shown);
  } else if (player.isGameObject) {
    SetActive(player._PlayerControlsObject, shown);
  }
}

}  // namespace airtime::scene_refs
