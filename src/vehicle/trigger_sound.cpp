/*
 * Settles on an audio source in Start, then plays the clip on contact with an object that carries
 * the wanted tag.
 */
#include "vehicle/trigger_sound.h"

#include "platform/core/contact.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/present/audio/audio_source.h"
#include "platform/scene/reflection.h"

namespace airtime {

void TriggerSound::Describe(TypeBuilder<TriggerSound>& t) {
  t.Field("tag", &TriggerSound::tag);
  t.Field("clip", &TriggerSound::clip);
  t.Field("source", &TriggerSound::source);
  t.Field("atZone", &TriggerSound::atZone);
}

void TriggerSound::Start() {
  // A source set in the scene wins; the one on this object is only the fallback.
  if (!source) source = GetGameObject().GetComponent<AudioSource>();
  if (!source || !clip)
    Log::Error("TriggerSound on '" + GetGameObject().Path() + "' needs a clip and an AudioSource; zones tagged \"" +
               tag + "\" stay silent");
}

void TriggerSound::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag(tag)) return;
  AudioSource* player = source.Get();
  // Start merely logs a missing source and leaves the component running, so the null test is
  // needed again at each contact.
  if (!player) return;
  if (atZone)
    player->PlayOneShotAt(clip, contact.other->GetTransform().Position());
  else
    player->PlayOneShot(clip);
}

}  // namespace airtime
