#include "frontend/frontend_widgets.h"

#include "persistence/save_data.h"
#include "platform/core/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/ui/text.h"

namespace airtime {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

Text* ChildText(const GameObject& object, int childIndex) {
  Transform* child = object.GetTransform().GetChild(childIndex);
  return child ? child->Owner().GetComponent<Text>() : nullptr;
}

void ApplySavedAudioAndTime() {
  Time::SetTimeScale(1);
  AudioListener::SetPause(SaveData::Instance && SaveData::Instance->sound_mute);
}

}  // namespace airtime
