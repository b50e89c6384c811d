/*
 * Helpers that test the reference, child, scene or save they depend on before using it, so the
 * menus can call them without checks of their own.
 */
#include "frontend/frontend_widgets.h"

#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/ui/text.h"

namespace airtime {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

Text* ChildText(const GameObject& object, int childIndex) {
  Transform* child = object.GetTransform().GetChild(childIndex);
  return child ? child->Owner().GetComponent<Text>() : nullptr;
}

// Searches by name on each call, starting from the scene of `from`; an object outside any scene
// ends in the same warning as a missing holder.
void PlayPurchaseSound(const GameObject& from) {
  GameObject* holder = from.GetScene() ? from.GetScene()->GetEngine().Find("PurchaseSound") : nullptr;
  AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr;
  if (source)
    source->Play();
  else
    Log::Warning("No \"PurchaseSound\" object with an AudioSource in this scene; the purchase is silent");
}

void ApplySavedAudioAndTime() {
  Time::SetTimeScale(1);
  // With no save present the mute counts as off, so the listener is unpaused.
  AudioListener::SetPause(SaveData::Instance && SaveData::Instance->sound_mute);
}

}  // namespace airtime
