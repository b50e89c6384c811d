/*
 * Start finds the audio source and subscribes to the buttons, Click plays the sound, and OnDestroy
 * unsubscribes through the list that Start filled.
 */
#include "vehicle/scene_behaviours/button_click_sound.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/ui/button.h"
#include "platform/scene/reflection.h"

namespace airtime {

void ButtonClickSound::Describe(TypeBuilder<ButtonClickSound>& t) {
  t.Field("clip", &ButtonClickSound::clip);
  t.Field("source", &ButtonClickSound::source);
  t.Field("volume", &ButtonClickSound::volume);
}

void ButtonClickSound::Start() {
  if (!source) source = GetGameObject().GetComponent<AudioSource>();
  if (!source || !clip) {
    Log::Error("ButtonClickSound on '" + GetGameObject().Path() +
               "' needs a clip and an AudioSource; buttons stay silent");
    return;
  }
  for (Button* button : GetGameObject().GetComponentsInChildren<Button>(true)) {
    // The lambda holds a raw this, so the listener is tagged with this as its owner for OnDestroy
    // to remove. Buttons added to the subtree later get no sound.
    button->onClick.AddListener([this] { Click(); }, this);
    buttons_.emplace_back(button);
  }
}

void ButtonClickSound::OnDestroy() {
  // A button may be destroyed before this component; its reference then yields null and is
  // skipped.
  for (const Ref<Button>& ref : buttons_)
    if (Button* button = ref.Get()) button->onClick.RemoveListenersOf(this);
  buttons_.clear();
}

void ButtonClickSound::Click() {
  if (AudioSource* player = source.Get()) player->PlayOneShot(clip, volume);
}

}  // namespace airtime
